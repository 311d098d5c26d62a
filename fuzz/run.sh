#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in their
# own build folder, then runs each for a bounded number of runs on its seeds.
#   FUZZ_RUNS (default 20000)  FUZZ_BUILD_DIR (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="$(realpath -m "${FUZZ_BUILD_DIR:-build-fuzz}")"
runs="${FUZZ_RUNS:-20000}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -fsanitize-ignorelist=$PWD/fuzz/ubsan-ignore.txt"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_BUILD_FUZZ=ON -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build_dir" --target fuzz_langdata langseeds fuzz_solution
cmake --build "$build_dir" --target fuzz_registry registryseeds

seeds="$build_dir/fuzz/seeds/langdata"
corpus="$build_dir/fuzz/corpus/langdata"
# The target's scratch files.
export TMPDIR="$build_dir/fuzz/tmp"
rm -rf "$seeds" "$TMPDIR"
mkdir -p "$seeds" "$corpus" "$TMPDIR"
"$build_dir/bin/langseeds" "$seeds"
# A finding goes to the build folder, and an input that takes over 10 s counts as one.
"$build_dir/bin/fuzz_langdata" -runs="$runs" -max_len=4096 -timeout=10 -artifact_prefix="$build_dir/fuzz/" \
  "$corpus" "$seeds"

# The solution file reader, from the demo solution and the tokens of the format.
corpus="$build_dir/fuzz/corpus/solution"
mkdir -p "$corpus"
"$build_dir/bin/fuzz_solution" -runs="$runs" -max_len=4096 -timeout=10 -artifact_prefix="$build_dir/fuzz/" \
  -dict=fuzz/solution.dict "$corpus" examples

# The registry over hand-built databases, from the seeds of its own encoder.
seeds="$build_dir/fuzz/seeds/registry"
corpus="$build_dir/fuzz/corpus/registry"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
"$build_dir/bin/registryseeds" "$seeds"
"$build_dir/bin/fuzz_registry" -runs="$runs" -max_len=4096 -timeout=10 -artifact_prefix="$build_dir/fuzz/" \
  "$corpus" "$seeds"
