#pragma once
// A log output that appends lines in the system's ANSI code page to a text file, flushes after
// each, and moves the file to its ".old" name once it has grown past 4 MiB (a regular file, or a
// symbolic link to one, which is moved itself; a device, also behind a link, is never moved).
#include <cstdint>
#include <memory>

#include "Foundation/uDvFileStream.h"
#include "Foundation/uDvLogOutput.h"

class TDvLogFileOutput : public TDvLogOutput {
 public:
  // The size above which the file is moved aside.
  static constexpr int64_t kRotationSize = 4194304;

  // No file is touched before the first line.
  explicit TDvLogFileOutput(const String& aFileName);
  ~TDvLogFileOutput() override;

  // EFCreateError when the file cannot be opened or is a named pipe (left as it is); a failed or
  // short write or flush and a failed rotation are reported on the debugger output.
  void Print(const String& aMessage) override;

  const String& FileName() const { return theFileName; }

 private:
  void Open();
  void Rotate();

  String theFileName;
  std::unique_ptr<TDvFileStream> theFile;
  // While open: the file's position, from the seek to its end at opening and the bytes written
  // since (the handle is this output's own: nothing else moves it), and whether the file is one
  // that is moved aside.
  int64_t thePosition = 0;
  bool theMovesAside = false;
  // The line with its ending, kept for its room.
  String theLine;
};
