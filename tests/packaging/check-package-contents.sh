#!/usr/bin/env bash
# Inspects the Debian package: its control fields and dependencies, every
# file with its owner and mode, the desktop entry, metainfo, icons and manual
# pages it holds, and lintian's verdict.
#   check-package-contents.sh DEB_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/package-test-lib.sh"
deb=$(the_package "$1")
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_control() {
  expect_equal "Package" trellin-media-converter "$(dpkg-deb -f "$deb" Package)"
  expect_equal "Version" 1.0 "$(dpkg-deb -f "$deb" Version)"
  expect_equal "Architecture" "$(dpkg --print-architecture)" "$(dpkg-deb -f "$deb" Architecture)"
  expect_equal "Section" video "$(dpkg-deb -f "$deb" Section)"
  expect_contains "Maintainer" "$(dpkg-deb -f "$deb" Maintainer)" "<"
  expect_equal "Recommends" fonts-liberation2 "$(dpkg-deb -f "$deb" Recommends)"

  # Names only: the versions come from the libraries the build used.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | awk '{print $1}' | sort | tr '\n' ' ')
  local needed
  for needed in ffmpeg fonts-dejavu-core libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    expect_contains "Depends" " $depends" " $needed "
  done
}

# Regular files and links with owner and mode, then the directories' modes.
check_file_list() {
  local actual expected
  actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {
      line = $1 " " $2 " " $6; if ($7 == "->") line = line " -> " $8; print line }' | sort)
  expected=$(
    {
      cat <<'LIST'
lrwxrwxrwx root/root ./usr/bin/trellin-convert -> ../libexec/trellin-media-converter/trellin-convert
lrwxrwxrwx root/root ./usr/bin/trellin-media-converter -> ../libexec/trellin-media-converter/trellin-media-converter
-rwxr-xr-x root/root ./usr/libexec/trellin-media-converter/avformat.dll
-rwxr-xr-x root/root ./usr/libexec/trellin-media-converter/trellin-convert
-rwxr-xr-x root/root ./usr/libexec/trellin-media-converter/trellin-media-converter
-rw-r--r-- root/root ./usr/share/applications/io.github.trellin.MediaConverter.desktop
-rw-r--r-- root/root ./usr/share/bash-completion/completions/trellin-convert
-rw-r--r-- root/root ./usr/share/doc/trellin-media-converter/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/trellin-media-converter/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/trellin-media-converter.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/trellin-media-converter.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/trellin-media-converter.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/trellin-media-converter.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/trellin-media-converter.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/trellin-media-converter.svg
-rw-r--r-- root/root ./usr/share/man/man1/trellin-convert.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/trellin-media-converter.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/io.github.trellin.MediaConverter.metainfo.xml
LIST
      # The shipped profile files, when the project has any.
      if [ -d "$source_dir/resources/profiles" ]; then
        (cd "$source_dir/resources" && find profiles -type f) |
          sed 's|^|-rw-r--r-- root/root ./usr/share/trellin-media-converter/|'
      fi
    } | sort
  )
  if [ "$actual" != "$expected" ]; then
    fail "file list differs from the expected one:"
    diff <(echo "$expected") <(echo "$actual") >&2 || true
  fi
  local odd_directories
  odd_directories=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")')
  expect_equal "directories not root-owned 0755" "" "$odd_directories"
}

check_desktop_integration() {
  local root=$work/root
  dpkg-deb -x "$deb" "$root"
  local entry=$root/usr/share/applications/io.github.trellin.MediaConverter.desktop
  local metainfo=$root/usr/share/metainfo/io.github.trellin.MediaConverter.metainfo.xml
  expect_success "desktop entry validates" desktop-file-validate "$entry"
  expect_success "metainfo validates" appstreamcli validate --no-net "$metainfo"
  expect_equal "Exec" "Exec=trellin-media-converter %F" "$(grep '^Exec=' "$entry")"
  expect_contains "MimeType" "$(grep '^MimeType=' "$entry")" "video/"
  expect_contains "MimeType" "$(grep '^MimeType=' "$entry")" "audio/"
  expect_contains "Keywords" "$(grep '^Keywords=' "$entry")" "convert"
  expect_contains "metainfo launches the entry" "$(cat "$metainfo")" \
    '<launchable type="desktop-id">io.github.trellin.MediaConverter.desktop</launchable>'

  local icon size
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 48 64 128 256; do
    expect_contains "${size}px icon" \
      "$(file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png")" "$size x $size"
  done
  expect_contains "scalable icon" "$(file "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg")" "SVG"
}

# The pages are made from --help, so they carry the programs' options.
check_manual_pages() {
  local man=$work/root/usr/share/man/man1
  expect_contains "trellin-media-converter(1)" "$(zcat "$man/trellin-media-converter.1.gz")" '\-\-version'
  expect_contains "trellin-convert(1)" "$(zcat "$man/trellin-convert.1.gz")" '\-\-list\-profiles'
  expect_contains "trellin-convert(1) synopsis" "$(zcat "$man/trellin-convert.1.gz")" '.SH SYNOPSIS'
}

check_lintian() {
  local report
  if ! report=$(lintian --fail-on error "$deb" 2>&1); then
    fail "lintian reports errors:"
  fi
  echo "$report" >&2
}

check_control
check_file_list
check_desktop_integration
check_manual_pages
check_lintian
finish
