#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# when some are missing. Sourced by run.sh and test.sh.
WZ_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev
  libmariadb-dev mariadb-server mariadb-client
  libcurl4-openssl-dev libssl-dev libpugixml-dev libzip-dev zlib1g-dev
  libxlsxwriter-dev libfreexl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libxml2-utils poppler-utils xdg-utils openssl
  fonts-dejavu-core fonts-liberation qt6-translations-l10n
)

wz_install_deps() {
  local missing=() p
  for p in "${WZ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a build folder and builds the targets named after the build
# type, or everything when none are named. WZ_CMAKE_OPTIONS adds options to
# the configuration (./test.sh --sanitize).
wz_configure_build() {
  local dir=$1 type=$2
  shift 2
  export CCACHE_BASEDIR="$WZ_TOP"
  # shellcheck disable=SC2086 # the options are words of their own
  cmake -S "$WZ_TOP" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${WZ_CMAKE_OPTIONS:-} >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j "$(nproc)" --target "$@"
  else
    cmake --build "$dir" -j "$(nproc)"
  fi
}
