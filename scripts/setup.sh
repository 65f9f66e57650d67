#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it installs
# only what is missing and refreshes the package lists at most once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libgtest-dev
  lld  # links the sanitized test programs in a fraction of the default linker's time
  clang libclang-rt-dev  # the sanitized test build and the fuzzers
  libsdl2-dev libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev libzip-dev
  libvorbis-dev libogg-dev libtinyxml-dev libgl-dev
  xvfb xauth fonts-liberation2 fonts-dejavu-core
  zip  # the tests make encrypted archives with it
  x11-apps  # xwd: the start-up test looks at the screen the game shows
  googletest g++-mingw-w64-x86-64 wine wine64  # the Direct3D back ends' Windows program
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
