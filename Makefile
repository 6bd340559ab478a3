# Two commands do everything on a fresh Debian machine:
#   make run    installs what is missing, builds and opens the window
#   make test   installs what is missing, builds and runs every test
# and `make package` builds the Debian package into this folder.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLIN_WARNINGS_AS_ERRORS=ON

.PHONY: all deps configure build run test sanitize bench install package clean format format-check tidy

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/trellin-media-converter

# Fails on an unformatted tree and, through the warnings-as-errors build,
# on any compiler warning.
test: format-check build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)/bin

install: build
	cmake --install $(BUILD_DIR)

# trellin-media-converter_<version>_<arch>.deb in this folder; install it with
#   apt install ./trellin-media-converter_*.deb
package: build
	cd $(BUILD_DIR) && cpack -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)

format:
	@bash scripts/format.sh

format-check:
	@bash scripts/format.sh --check

tidy: configure
	@bash scripts/tidy.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
