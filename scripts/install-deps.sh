#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# and only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config git
  clang-format clang-tidy
  qt6-base-dev qt6-qpa-plugins libgl-dev
  ffmpeg libavformat-dev libavcodec-dev libavutil-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth x11-utils imagemagick
  at-spi2-core python3-pyatspi dbus-daemon
  dpkg-dev file help2man lintian desktop-file-utils appstream bash-completion tmux
  parallel openssh-server rsync
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get install -y ${missing[*]}"
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
