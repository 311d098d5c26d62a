// Logging lines to a file, from one and from eight threads, beside writing and flushing the same
// bytes under a lock, and beside spdlog's file sink writing the same line and syncing it as the
// logger does. Each pair runs one after the other: read the ratio within one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spdlog/details/file_helper.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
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

// spdlog's file sink with an fsync after each line: spdlog's own flush stops at the C library's
// buffer, the logger's goes to the disk.
class TSyncedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit TSyncedFileSink(const std::string& aFileName) : fFile(Handlers()) { fFile.open(aFileName); }

 protected:
  void sink_it_(const spdlog::details::log_msg& aMessage) override {
    spdlog::memory_buf_t line;
    formatter_->format(aMessage, line);
    fFile.write(line);
    fFile.flush();
    if (fsync(fileno(fStream)) != 0) std::abort();
  }
  void flush_() override { fFile.flush(); }

 private:
  spdlog::file_event_handlers Handlers() {
    spdlog::file_event_handlers handlers;
    handlers.after_open = [this](const spdlog::filename_t&, std::FILE* aStream) { fStream = aStream; };
    return handlers;
  }

  std::FILE* fStream = nullptr;
  spdlog::details::file_helper fFile;
};

// A logger whose lines look like ours: time, level, thread, message, CR LF.
class TSpdlogFixture {
 public:
  TSpdlogFixture() : fLogger("bench", std::make_shared<TSyncedFileSink>(fFolder.File("Spdlog.txt"))) {
    fLogger.set_formatter(std::make_unique<spdlog::pattern_formatter>("%Y-%m-%d %H:%M:%S %l[%t]: %v",
                                                                      spdlog::pattern_time_type::local, "\r\n"));
  }
  spdlog::logger& Logger() { return fLogger; }

 private:
  TBenchFolder fFolder;
  spdlog::logger fLogger;
};

std::unique_ptr<TLogFixture> gLog;
std::unique_ptr<TPlainFixture> gPlain;
std::unique_ptr<TSpdlogFixture> gSpdlog;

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

void BM_SpdlogFileSinkSynced(benchmark::State& aState) {
  if (aState.thread_index() == 0) gSpdlog = std::make_unique<TSpdlogFixture>();
  for (auto _ : aState) gSpdlog->Logger().error("Cannot open file number {}", 123456);
  aState.SetItemsProcessed(aState.iterations());
  if (aState.thread_index() == 0) gSpdlog.reset();
}

}  // namespace

BENCHMARK(BM_LogToFile)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_PlainWriteAndFlush)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_SpdlogFileSinkSynced)->Threads(1)->Threads(8)->UseRealTime();
