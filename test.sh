#!/usr/bin/env bash
# Builds everything and runs every test (a private MariaDB server is started
# by the test fixture). Exits non-zero when anything fails.
set -euo pipefail
WZ_TOP=$(cd "$(dirname "$0")" && pwd)
source "$WZ_TOP/tools/deps.sh"
wz_install_deps
wz_configure_build "$WZ_TOP/build" RelWithDebInfo
cd "$WZ_TOP/build"
ctest --output-on-failure -j "$(nproc)" "$@"
