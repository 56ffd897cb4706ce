#!/usr/bin/env bash
# Builds the report printer's fuzz targets with clang's libFuzzer and runs
# each for a while (seconds, default 60) over the report fixtures as seeds.
#   tests/reportprinter/fuzz/run-fuzz.sh [seconds]
set -euo pipefail
TOP=$(cd "$(dirname "$0")/../../.." && pwd)
SECONDS_EACH=${1:-60}
OUT=${FUZZ_OUT:-$TOP/build-fuzz}
mkdir -p "$OUT"
QT_FLAGS=$(pkg-config --cflags --libs Qt6Gui Qt6Widgets)
SOURCES=(core/text/saxparser.cpp reportprinter/reportcodepage.cpp reportprinter/templatereader.cpp
         reportprinter/reporttemplate.cpp reportprinter/reportdatafile.cpp core/forms/rtfreader.cpp
         core/text/codepages.cpp core/platform/paths.cpp)
for spec in template:FuzzTemplateReader reportdata:FuzzReportDataLines rtf:FuzzRtf; do
  target=${spec%%:*}
  clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -I"$TOP" \
    -DFUZZ_ENTRY="${spec##*:}" "$TOP/tests/reportprinter/fuzz/fuzz_main.cpp" \
    "${SOURCES[@]/#/$TOP/}" $QT_FLAGS -o "$OUT/${target}_fuzz"
  corpus="$OUT/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$TOP"/tests/reportprinter/data/*.{xml,frm,def,FRM,DEF,rtf} "$corpus/" 2>/dev/null || true
  QT_QPA_PLATFORM=offscreen "$OUT/${target}_fuzz" -max_total_time="$SECONDS_EACH" \
    -max_len=65536 -rss_limit_mb=4096 "$corpus"
done
