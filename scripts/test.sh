#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test: the fuzz targets for a bounded
# number of runs, then the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir="${BUILD_DIR:-build}"

fuzz_log="$build_dir/fuzz.log"
if ! bash fuzz/run.sh >"$fuzz_log" 2>&1; then
  tail -n 60 "$fuzz_log"
  echo "fuzz targets failed (whole log: $fuzz_log)"
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$fuzz_log" || true

ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
