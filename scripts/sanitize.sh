#!/usr/bin/env bash
# Builds everything with clang and one sanitizer in a build folder of its own, then runs the test
# suite under it.
#   scripts/sanitize.sh asan|tsan [ctest arguments...]
#   asan: AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, into build-asan/
#   tsan: ThreadSanitizer, into build-tsan/
#   JOBS (default 6): parallel builds and tests
# Every binary (the shared libraries and the dlopen'ed modules too) is instrumented, so nothing
# needs LD_PRELOAD. A report ends the process that made it and fails its test.
# The memcheck tests run under valgrind, which cannot run a sanitized binary: they are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-}"
# ASan's shared run-time serves every binary (found through a run path: it lives in clang's
# resource folder). ThreadSanitizer's shared one (clang 14) crashes at start, so its static one
# goes into the executables, which give it to the libraries they load.
runtime="$(dirname "$(clang -print-file-name=libclang_rt.asan-x86_64.so)")"
case "$kind" in
  asan) sanitizers="address,undefined" link="-shared-libsan -Wl,-rpath,$runtime" ;;
  tsan) sanitizers="thread" link="" ;;
  *) echo "usage: $0 asan|tsan [ctest arguments...]" >&2; exit 2 ;;
esac
shift
jobs="${JOBS:-6}"
build_dir="$PWD/build-$kind"

flags="-fsanitize=$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
flags+=" -fsanitize-ignorelist=$PWD/fuzz/ubsan-ignore.txt"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_BUILD_TESTS=ON -DZK_BUILD_BENCH=OFF -DZK_BUILD_FUZZ=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" \
  -DCMAKE_MODULE_LINKER_FLAGS="$link" >/dev/null

supp="$PWD/tests/sanitizers"
# Allocations are traced by the slow unwinder, which also sees through libraries built without
# frame pointers: the leak suppressions name the function that made the block.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:fast_unwind_on_malloc=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$supp/lsan.supp:print_suppressions=0}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp}"

# The sanitizer's dlopen interceptor is the loader's caller, so a library loaded by name is not
# searched for in the run path of the library that asked for it.
export LD_LIBRARY_PATH="$build_dir/bin${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

cmake --build "$build_dir" --parallel "$jobs"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" -E '^ModuleShutdown\.' "$@"
