# One interface target that carries the language level, the warnings and the
# strict Qt defines; every target of the project links it.
add_library(trellin_options INTERFACE)
target_compile_features(trellin_options INTERFACE cxx_std_20)
option(TRELLIN_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
option(TRELLIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

target_compile_options(trellin_options INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(TRELLIN_WARNINGS_AS_ERRORS)
  target_compile_options(trellin_options INTERFACE -Werror)
endif()
if(TRELLIN_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_compile_options(trellin_options INTERFACE ${sanitizers})
  target_link_options(trellin_options INTERFACE ${sanitizers})
endif()
target_compile_definitions(trellin_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_USE_QSTRINGBUILDER
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_KEYWORDS)

# A private runtime folder for the tests, as a desktop session has one; Qt
# warns without it, and every test fails on an unexpected warning.
set(TRELLIN_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${TRELLIN_TEST_RUNTIME_DIR})
file(CHMOD ${TRELLIN_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Registers a Qt Test executable with CTest, on the offscreen platform.
#   trellin_add_test(NAME name SOURCES ... LIBS ... [TIMEOUT s] [LAUNCHER command...])
# A LAUNCHER command runs the test, e.g. on a private session bus.
#
# ALSO_REWORDED runs the test once more, as <name>_reworded_log, through an
# FFmpeg whose every log line reads differently (tests/support/reworded-ffmpeg):
# nothing the converter decides may rest on FFmpeg's wording, which changes
# between its versions.
function(trellin_add_test)
  cmake_parse_arguments(T "ALSO_REWORDED" "NAME;TIMEOUT" "SOURCES;LIBS;LAUNCHER" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE trellin_options Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(environment
    "QT_QPA_PLATFORM=offscreen;TRELLIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;XDG_RUNTIME_DIR=${TRELLIN_TEST_RUNTIME_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_LAUNCHER} $<TARGET_FILE:${T_NAME}>)
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
  if(T_ALSO_REWORDED)
    add_test(NAME ${T_NAME}_reworded_log COMMAND ${T_LAUNCHER} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME}_reworded_log PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${environment};TRELLIN_FFMPEG=${PROJECT_SOURCE_DIR}/tests/support/reworded-ffmpeg")
  endif()
endfunction()

# The programs live beside their converter in one private folder; a link in
# the binary folder starts each of them (a program finds its own folder, and
# so the converter, through the link).
set(TRELLIN_APP_DIR ${CMAKE_INSTALL_LIBEXECDIR}/trellin-media-converter)
function(trellin_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${TRELLIN_APP_DIR})
  install(CODE "
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${prefix}/${CMAKE_INSTALL_BINDIR}\")
    file(RELATIVE_PATH link_target \"\${prefix}/${CMAKE_INSTALL_BINDIR}\"
         \"\${prefix}/${TRELLIN_APP_DIR}/${target}\")
    message(STATUS \"Installing: \${prefix}/${CMAKE_INSTALL_BINDIR}/${target} -> \${link_target}\")
    file(CREATE_LINK \"\${link_target}\" \"\${prefix}/${CMAKE_INSTALL_BINDIR}/${target}\" SYMBOLIC)
  ")
endfunction()
