#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build pkg-config g++ clang
  zlib1g-dev libpng-dev libjpeg62-turbo-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core libpixman-1-dev libcairo2-dev libspdlog-dev
  libx11-dev libxcb1-dev xvfb xdotool x11-xserver-utils libsqlite3-dev sqlite3 libelf-dev libicu-dev
  rapidjson-dev libabsl-dev libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev valgrind strace
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$build_dir" --parallel "$(nproc)"
