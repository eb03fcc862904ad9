#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running, testing and packaging Smoeltjes need.
# Only what is missing is installed; run as root (or through sudo).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libqt6widgets6 libqt6gui6 qt6-image-formats-plugins libpng-dev libjpeg-dev libheif-dev libheif-examples
  libdlib-dev
  libsdl2-mixer-dev libsdl2-mixer-2.0-0 timgm6mb-soundfont
  libespeak-ng-dev libespeak-ng1 espeak-ng-data
  libsndfile1-dev libsndfile1 libfluidsynth-dev libfluidsynth3
  fonts-liberation
  libgtest-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-utils imagemagick
  python3-numpy python3-pil python3-xlib
  desktop-file-utils appstream
  at-spi2-core python3-pyatspi dbus
  dpkg-dev debhelper lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
