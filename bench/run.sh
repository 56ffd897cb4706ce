#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs each one against a private MariaDB
# server started the same way as the test fixture's, then stops the server.
#   bench/run.sh            every bench_* program
#   bench/run.sh sqlread    only bench_sqlread
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
srv=$(mktemp -d /tmp/wzbench.XXXXXX)

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null

trap '"$top/tests/support/mariadb-server.sh" stop "$srv"' EXIT
"$top/tests/support/mariadb-server.sh" start "$srv"
port=$(cat "$srv/port")

for prog in "$build"/bench/*/bench_*; do
  [ -f "$prog" ] && [ -x "$prog" ] || continue
  name=$(basename "$prog")
  if [ $# -gt 0 ] && [ "bench_$1" != "$name" ]; then continue; fi
  echo "== $name"
  "$prog" 127.0.0.1 "$port"
done
