#!/usr/bin/env bash
# Builds the programs, lays out the program folder under dist/ and starts the
# main program there. Run again, it keeps the data.
set -euo pipefail
WZ_TOP=$(cd "$(dirname "$0")" && pwd)
source "$WZ_TOP/tools/deps.sh"
wz_install_deps
# Only the programs (each folder of programs/ builds the program of its
# name); the tests and benchmarks are built by ./test.sh.
programs=()
for dir in "$WZ_TOP"/programs/*/; do
  if [ -f "$dir/CMakeLists.txt" ]; then programs+=("$(basename "$dir")"); fi
done
wz_configure_build "$WZ_TOP/build-release" Release "${programs[@]}"

DIST="$WZ_TOP/dist"
mkdir -p "$DIST"
# Shipped data: copied when missing, so that settings and data changed in
# dist/ survive a rebuild.
if [ -d "$WZ_TOP/shipped" ]; then
  cp -rn "$WZ_TOP/shipped/." "$DIST/"
fi
for exe in "$WZ_TOP"/build-release/programs/*/*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  case "$(basename "$exe")" in
    setup-mysql) mkdir -p "$DIST/mysqlins" && cp -f "$exe" "$DIST/mysqlins/" ;;
    *) cp -f "$exe" "$DIST/" ;;
  esac
done

# The private database server in dist/mysqlp: laid out on the first run by the
# same routine as the server-install button; later runs keep its databases.
first_run=no
[ -f "$DIST/WZUNO.INI" ] || first_run=yes
"$DIST/mysqlins/setup-mysql" "$DIST"
# This installation asks for the login: the sample company's operator is DEMO
# with the password demo (README).
if [ "$first_run" = yes ] && [ -f "$DIST/WZUNO.INI" ]; then
  sed -i 's/^LOGINMOD=125\r\?$/LOGINMOD=1\r/' "$DIST/WZUNO.INI"
fi

if [ -x "$DIST/WZuno2004" ]; then
  cd "$DIST"
  exec env WZUNO_PROGRAM_DIR="$DIST" ./WZuno2004 "$@"
fi
# Until the main program exists: start the data module once against the
# private server (it starts the server, creates the master database and
# stops the server again).
"$DIST/mysqlins/setup-mysql" --check "$DIST"
echo "Built the programs and laid out the program folder in $DIST."
echo "The main program WZuno2004 is not built yet, so nothing was started."
