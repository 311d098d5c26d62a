// Logging lines to a file, from one and from eight threads, beside writing and flushing the same
// bytes under a lock. The files are in a memory file system when there is one (/dev/shm), so
// that the figures show the logger's own cost rather than the disk's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "Foundation/uDvLog.h"
#include "Foundation/uDvLogFileOutput.h"

namespace {

// A fresh folder, removed with everything in it at the end.
class TBenchFolder {
 public:
  TBenchFolder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    fPath = (base / "zk-logbench-XXXXXX").string();
    if (!mkdtemp(fPath.data())) std::abort();
  }
  ~TBenchFolder() { std::filesystem::remove_all(fPath); }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  std::string File(const char* aName) const { return fPath + "/" + aName; }

 private:
  std::string fPath;
};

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
