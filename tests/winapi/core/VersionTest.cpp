/*
 * Reads version records from probe modules with known numbers, and checks what happens when a file
 * has no record or the block is damaged. Reading takes three steps that depend on each other: ask
 * for the size, fetch the block into a buffer, then query the root record inside it. The query's
 * result points into the block, so the block must outlive its use.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Version.h"
#include "tests/probes/ProbeFiles.h"
#include "tests/support/TestFiles.h"

namespace {

// The root record of a file's version information, read the way callers do.
VS_FIXEDFILEINFO FixedInfo(const std::filesystem::path& aFile) {
  const String name = WidePath(aFile);
  // Starts at a nonzero value, so the zero checked below must have been written by the call.
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
  EXPECT_GT(size, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(handle, 0u);
  // The size is in bytes but the vector counts DWORDs, so it has four times the room needed; the
  // element type also aligns the block for the record.
  std::vector<DWORD> block(size);
  EXPECT_TRUE(GetFileVersionInfoW(name.c_str(), handle, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  // Returns a copy, because the pointer leads into the block, which is freed on return. A failed
  // query gives an empty record, so the caller's checks fail without a null access.
  return value ? *static_cast<const VS_FIXEDFILEINFO*>(value) : VS_FIXEDFILEINFO{};
}

}  // namespace

TEST(Version, FileAndProductVersionsOfTheRecord) {
  const VS_FIXEDFILEINFO info = FixedInfo(BinFile("test_probe_version.so"));
  EXPECT_EQ(info.dwSignature, VS_FFI_SIGNATURE);
  EXPECT_EQ(info.dwStrucVersion, 0x00010000u);
  // The high half holds the first number and the low half the second: 8 and 2 make 0x00080002.
  // With the next field the file version reads 8.2.36.1674.
  EXPECT_EQ(info.dwFileVersionMS, 8u << 16 | 2);
  EXPECT_EQ(info.dwFileVersionLS, 36u << 16 | 1674);
  EXPECT_EQ(info.dwProductVersionMS, 8u << 16 | 2);
  EXPECT_EQ(info.dwProductVersionLS, 94u << 16 | 11537);
  EXPECT_EQ(info.dwFileType, VFT_DLL);

  // All four parts of the file version are 65535 here, which shows that each half keeps its full
  // 16 bits. The product version differs, so the two cannot be mixed up unnoticed.
  const VS_FIXEDFILEINFO largest = FixedInfo(BinFile("test_probe_max.so"));
  EXPECT_EQ(largest.dwFileVersionMS, 0xFFFFFFFFu);
  EXPECT_EQ(largest.dwFileVersionLS, 0xFFFFFFFFu);
  EXPECT_EQ(largest.dwProductVersionMS, 1u << 16 | 2);
  EXPECT_EQ(largest.dwProductVersionLS, 3u << 16 | 4);
}

TEST(Version, FilesWithoutARecord) {
  const TTestFolder folder;
  const auto writeFile = [&](const char* aName, const std::string& aBytes) {
    WriteBytes((folder.Path() / aName).string(), aBytes);
    return folder.Path() / aName;
  };
  // A FIFO without a writer: opening it for reading must not wait for one.
  const auto fifo = folder.Path() / "version-fifo.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A path that exists but holds no record gives one error, a missing file another. In the short
  // module the literal is split after \x7F, because the hex escape would otherwise take the E as a
  // further digit.
  const struct {
    std::filesystem::path File;
    DWORD Error;
  } cases[] = {
      {BinFile("test_probe_plain.so"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {writeFile("version-text.txt", "not a module\n"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {writeFile("version-empty.so", ""), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {writeFile("version-short.so", "\x7F" "ELF\x02\x01"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {fifo, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {folder.Path(), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"/no/such/module.so", ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    const String name = WidePath(c.File);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetFileVersionInfoSizeW(name.c_str(), nullptr), 0u) << c.File;
    EXPECT_EQ(GetLastError(), c.Error) << c.File;
    DWORD block[32] = {};
    // Reset again, so the second call cannot pass on the error left by the first.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetFileVersionInfoW(name.c_str(), 0, sizeof block, block)) << c.File;
    EXPECT_EQ(GetLastError(), c.Error) << c.File;
  }
}

TEST(Version, CutBlockAnswersNoRecord) {
  const String name = WidePath(BinFile("test_probe_version.so"));
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), nullptr);
  std::vector<DWORD> block(size, 0xCCCCCCCC);
  // Fetching into a block four bytes too short succeeds; it is the query below that must notice
  // the record is incomplete.
  ASSERT_TRUE(GetFileVersionInfoW(name.c_str(), 0, size - 4, block.data()));
  EXPECT_EQ(block.back(), 0xCCCCCCCCu);  // nothing written past the given length
  void* value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\", &value, &length));
}

TEST(Version, OnlyTheRootSubBlockIsKnown) {
  const String name = WidePath(BinFile("test_probe_version.so"));
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), nullptr);
  std::vector<DWORD> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(name.c_str(), 0, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"", &value, &length));
  // A block of the right size with meaningless content must be refused by checking the content,
  // not by its length.
  const std::vector<DWORD> garbage(size, 0x5A5A5A5A);
  EXPECT_FALSE(VerQueryValueW(garbage.data(), u"\\", &value, &length));
}
