/*
 * Works upwards by recursion until it meets a folder that exists, then creates the missing ones on
 * the way back.
 */
#include "platform/rtl/Folders.h"

#include "platform/rtl/FilePaths.h"
#include "platform/winapi/core/Files.h"

namespace {

bool IsFolder(const String& aDir) {
  const DWORD attributes = GetFileAttributesW(aDir.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool ForceDirectories(const String& aDir) {
  String dir = aDir;
  while (dir.size() > 1 && dir.back() == PathDelim) dir.pop_back();
  if (dir.empty()) return false;
  if (IsFolder(dir)) return true;
  const String parent = ExtractFilePath(dir);
  if (!parent.empty() && parent != dir && !ForceDirectories(parent)) return false;
  // A folder that appeared in the meantime makes the creation fail but still counts.
  return CreateDirectoryW(dir.c_str(), nullptr) || IsFolder(dir);
}
