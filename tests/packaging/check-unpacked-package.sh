#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root and runs the programs from
# there, as an installed system would: the profile list, a real conversion,
# and the window started offscreen with a file on its command line.
#
# The unpacked tree is made read-only and, when the test runs as root, the
# programs run as the user "nobody", so that they find their converter from
# the installed layout, write nothing into it, and fall back to the user's
# videos folder for their default output, as they do for any user of a
# system-wide install.
#   check-unpacked-package.sh DEB_DIR
set -euo pipefail
source "$(dirname "$0")/package-test-lib.sh"
deb=$(the_package "$1")

work=$(mktemp -d)
root=$work/root
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
dpkg-deb -x "$deb" "$root"
installed_files=$(cd "$root" && find . | sort)
chmod -R a-w "$root"

home=$work/home
mkdir -p "$home" "$work/out"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$work/out"
fi

# Runs a command with a clean user environment, as "nobody" when root.
as_user() {
  local user=()
  if [ "$(id -u)" -eq 0 ]; then
    user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  fi
  "${user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$@"
}

bin=$root/usr/bin
libexec=$root/usr/libexec/trellin-media-converter
clip=$work/clip.avi
ffmpeg -loglevel error -nostdin -f lavfi -i testsrc=size=160x120:rate=25:duration=1 \
  -f lavfi -i sine=frequency=440:duration=1 -c:v mpeg4 -c:a pcm_s16le "$clip"
chmod 644 "$clip"

check_profiles() {
  local profiles
  profiles=$(as_user "$bin/trellin-convert" --list-profiles)
  expect_equal "first profile" "Custom Format" "$(head -n 1 <<<"$profiles")"
  expect_contains "profiles" "$profiles" "MP3 Sound (MP3)"
  expect_contains "profiles" "$profiles" "AVI (MPEG4-XviD-Best Quality)"
}

# The link in bin leads the program to its own folder in libexec, where the
# converter lies.
check_converter_location() {
  local command
  command=$(as_user "$bin/trellin-convert" --print-command --output-dir "$work/out" "$clip")
  expect_contains "converter command" "$command" "$libexec/avformat.dll"
}

check_conversion() {
  local printed codec
  printed=$(as_user "$bin/trellin-convert" --profile "MP3 Sound (MP3)" --output-dir "$work/out" "$clip")
  expect_equal "converted file" "$work/out/clip.mp3" "$printed"
  codec=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name -of csv=p=0 \
    "$work/out/clip.mp3" 2>&1 || true)
  expect_equal "codec of the converted file" mp3 "$codec"
}

# Without --output-dir the file goes to "Converted" in the videos folder: the
# program's own folder cannot be written.
check_default_output_folder() {
  local printed
  printed=$(as_user "$bin/trellin-convert" --profile "WAVE Sound (WAV)" "$clip")
  expect_equal "default output" "$home/Videos/Converted/clip.wav" "$printed"
}

check_window() {
  local shown
  shown=$(TRELLIN_REPORT_SHOWN=quit as_user "$bin/trellin-media-converter" "$clip" 2>&1)
  expect_contains "window with one file" "$shown" "status: Loaded clip.avi"
  expect_contains "window with one file" "$shown" "input: $clip"

  # Several files make a batch; a missing one is named and left out.
  cp "$clip" "$work/other.avi"
  chmod 644 "$work/other.avi"
  shown=$(TRELLIN_REPORT_SHOWN=quit as_user "$bin/trellin-media-converter" "$clip" "$work/gone.mkv" "$work/other.avi" 2>&1)
  expect_contains "window with a batch" "$shown" "cannot load \"$work/gone.mkv\": no such file"
  expect_contains "window with a batch" "$shown" "status: Loaded 2 files"
  expect_contains "window with a batch" "$shown" "input: 2 files: clip.avi, other.avi"

  # Help and version need no display at all.
  expect_equal "window --version" "trellin-media-converter 1.0" \
    "$(as_user env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$bin/trellin-media-converter" --version)"
}

check_nothing_written_into_the_install() {
  chmod -R u+w "$root"
  local now
  now=$(cd "$root" && find . | sort)
  if [ "$now" != "$installed_files" ]; then
    fail "the programs changed the installed tree:"
    diff <(echo "$installed_files") <(echo "$now") >&2 || true
  fi
}

check_profiles
check_converter_location
check_conversion
check_default_output_folder
check_window
check_nothing_written_into_the_install
finish
