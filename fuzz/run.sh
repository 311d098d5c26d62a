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
cmake --build "$build_dir" --target fuzz_solution

# Builds fuzz_NAME and its seed writer NAMEseeds, writes the seeds afresh and runs the target on
# them and its corpus:  fuzz_with_seeds NAME MAX_LEN [more libFuzzer options]
# A finding goes to the build folder, and an input that takes over 10 s counts as one.
fuzz_with_seeds() {
  local name="$1" max_len="$2"
  shift 2
  cmake --build "$build_dir" --target "fuzz_$name" "${name}seeds"
  local seeds="$build_dir/fuzz/seeds/$name" corpus="$build_dir/fuzz/corpus/$name"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  "$build_dir/bin/${name}seeds" "$seeds"
  "$build_dir/bin/fuzz_$name" -runs="$runs" -max_len="$max_len" -timeout=10 -artifact_prefix="$build_dir/fuzz/" \
    "$@" "$corpus" "$seeds"
}

# The language data file reader, with scratch files of its own.
export TMPDIR="$build_dir/fuzz/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
fuzz_with_seeds langdata 4096

# The solution file reader, from the demo solution and the tokens of the format.
corpus="$build_dir/fuzz/corpus/solution"
mkdir -p "$corpus"
"$build_dir/bin/fuzz_solution" -runs="$runs" -max_len=4096 -timeout=10 -artifact_prefix="$build_dir/fuzz/" \
  -dict=fuzz/solution.dict "$corpus" examples

# The plotter information's stream form, from records of each layout.
fuzz_with_seeds plotterinfo 256

# The typed stream helper, from scripts of every reader and code page; a lying length must not
# bring a large allocation either.
fuzz_with_seeds streamhelper 4096 -malloc_limit_mb=64

# The PNG decoder, from small pictures of each colour type and the chunk types. A single
# allocation above 256 MiB counts as a finding: the largest picture 4 KiB of data can hold
# takes less.
fuzz_with_seeds png 4096 -malloc_limit_mb=256 -dict=fuzz/png.dict

# The registry over hand-built databases, from the seeds of its own encoder.
fuzz_with_seeds registry 4096
