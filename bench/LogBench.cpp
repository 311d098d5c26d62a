// Logging lines to a file, from one and from eight threads, beside writing and flushing the same
// bytes under a lock.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <string>

#include "Foundation/uDvLog.h"
#include "Foundation/uDvLogFileOutput.h"
#include "bench/BenchFolder.h"

namespace {

// What a logged line of the benchmark holds, so that the plain writer moves the same bytes.
const std::string kPlainLine = "2026-12-31 13:05:00 ERROR[0000ABCD]: Cannot open file number 123456\r\n";

class TLogFixture {
 public:
  TLogFixture() { fLog.AddOutput(new TDvLogFileOutput(Utf8ToString(fFolder.File("Log.txt")))); }
  TDvLog& Log() { return fLog; }

 private:
  TBenchFolder fFolder;
  TDvLog fLog;
};

class TPlainFixture {
 public:
  TPlainFixture() : fFd(open(fFolder.File("Plain.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {}
  ~TPlainFixture() { close(fFd); }
  void Write(const std::string& aLine) {
    std::lock_guard guard(fLock);
    if (write(fFd, aLine.data(), aLine.size()) != static_cast<ssize_t>(aLine.size()) || fsync(fFd) != 0) std::abort();
  }

 private:
  TBenchFolder fFolder;
  int fFd;
  std::mutex fLock;
};

std::unique_ptr<TLogFixture> gLog;
std::unique_ptr<TPlainFixture> gPlain;

void BM_LogToFile(benchmark::State& aState) {
  if (aState.thread_index() == 0) gLog = std::make_unique<TLogFixture>();
  for (auto _ : aState) gLog->Log().Error(u"Cannot open file number %d", {123456});
  aState.SetItemsProcessed(aState.iterations());
  if (aState.thread_index() == 0) gLog.reset();
}

void BM_PlainWriteAndFlush(benchmark::State& aState) {
  if (aState.thread_index() == 0) gPlain = std::make_unique<TPlainFixture>();
  for (auto _ : aState) gPlain->Write(kPlainLine);
  aState.SetItemsProcessed(aState.iterations());
  if (aState.thread_index() == 0) gPlain.reset();
}

}  // namespace

BENCHMARK(BM_LogToFile)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_PlainWriteAndFlush)->Threads(1)->Threads(8)->UseRealTime();
