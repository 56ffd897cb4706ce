#!/usr/bin/env bash
# Builds everything and runs every test (a private MariaDB server is started
# by the test fixture). Exits non-zero when anything fails.
#   ./test.sh [CTEST OPTION...]
#   ./test.sh --sanitize [CTEST OPTION...]   the same in build-sanitize/, built
#                                            with the address and undefined-
#                                            behaviour sanitizers
set -euo pipefail
WZ_TOP=$(cd "$(dirname "$0")" && pwd)
source "$WZ_TOP/tools/deps.sh"
wz_install_deps
if [ "${1:-}" = "--sanitize" ]; then
  shift
  WZ_CMAKE_OPTIONS="-DWZ_SANITIZE=ON" wz_configure_build "$WZ_TOP/build-sanitize" RelWithDebInfo
  cd "$WZ_TOP/build-sanitize"
  # Any finding fails its test. Leaks inside Qt and the system libraries that
  # are not ours are listed in the suppressions file.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$WZ_TOP/tests/support/lsan.supp:print_suppressions=0"
else
  wz_configure_build "$WZ_TOP/build" RelWithDebInfo
  cd "$WZ_TOP/build"
fi
ctest --output-on-failure -j "$(nproc)" "$@"
