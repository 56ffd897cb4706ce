#!/usr/bin/env bash
# Fuzzes the spreadsheet library's open call (xls_fuzz.cpp) with clang's
# libFuzzer for a while (seconds, default 300), the cash-management samples
# as seeds; crashing inputs are left in $FUZZ_OUT/crashes-xls.
#   tests/imports/fuzz/run-fuzz.sh [seconds]
set -euo pipefail
TOP=$(cd "$(dirname "$0")/../../.." && pwd)
SECONDS_TOTAL=${1:-300}
OUT=${FUZZ_OUT:-$TOP/build-fuzz}
mkdir -p "$OUT/corpus-xls" "$OUT/crashes-xls"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer "$TOP/tests/imports/fuzz/xls_fuzz.cpp" \
  $(pkg-config --cflags --libs freexl) -o "$OUT/xls_fuzz"
cp -n "$TOP"/tests/data/imports/*.xls "$OUT/corpus-xls/"
"$OUT/xls_fuzz" -max_total_time="$SECONDS_TOTAL" -fork=2 -ignore_crashes=1 \
  -artifact_prefix="$OUT/crashes-xls/" -max_len=65536 "$OUT/corpus-xls"
