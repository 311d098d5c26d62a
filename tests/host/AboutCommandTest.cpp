/*
 * Runs the kvhost program's about command as a child process and judges it by its exit code, its
 * output, the picture it writes and the window place it leaves in the registry. Most tests go
 * through RunHost, which waits for the child to end, and read the registry afterwards; the last
 * one drives a real window on an X server. Picture checks rest on fixed coordinates in a box of
 * 431 x 170 pixels.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/gdi/Png.h"
#include "platform/winapi/user/SysColors.h"
#include "tests/host/HostRun.h"
#include "tests/support/MemoryCanvas.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/RegistryValues.h"
#include "tests/support/NonPlainFiles.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XvfbDisplay.h"

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* kRootLine = "Registry root: HKEY_CURRENT_USER\\Software\\Kvhost\\Kalvo";
// Relative to HKEY_CURRENT_USER, below the root that kRootLine names.
constexpr const char16_t* kPlacement = u"Software\\Kvhost\\Kalvo\\Window Sizes\\fAbout";

// The box's stored left edge, or -1 when none is stored.
LONG StoredLeft() { return StoredDword(kPlacement, u"Left"); }

// The top byte is masked off, so only the three colour channels are compared.
TPixel Rgb(const TRaster& aPicture, int aX, int aY) { return aPicture.Pixel(aX, aY) & 0x00FFFFFF; }

// Allows each channel to differ by up to 3: 0xD2 matches 0xCF to 0xD5.
bool Near(TPixel aPixel, TPixel aRgb) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((aPixel >> shift) & 0xFF) - static_cast<int>((aRgb >> shift) & 0xFF)) > 3) return false;
  return true;
}

TBytes Dword(uint32_t aValue) { return Bytes(&aValue, sizeof(aValue)); }

// The box's picture is written and the box is closed; answers the run.
TRun RunBoxToPicture(const TTestFolder& aFolder) {
  const std::string png = aFolder.Native(u"about.png");
  const TRun run = RunHost({"about", "--png", png});
  TRaster picture;
  std::string error;
  // EXPECT, as the ASSERT macros need a function that returns void. The caller thus gets the run,
  // with its error text, even when the picture is missing.
  EXPECT_TRUE(ReadPngFile(png, picture, error)) << error;
  EXPECT_EQ(picture.Width(), 431);
  EXPECT_EQ(picture.Height(), 170);
  return run;
}

}  // namespace

TEST(AboutCommand, AbsurdStoredPlacesStillShowTheBoxAtItsSize) {
  // One damaged value per case: numbers at the limits of 32 bits, which read as signed are
  // negative from 0x80000000 up, and values whose type or length is not that of a DWORD, from 2
  // bytes to 1 MiB.
  const struct Case {
    const char16_t* name;
    DWORD type;
    TBytes data;
  } cases[] = {
      {u"Left", REG_DWORD, Dword(0x7FFFFFFF)},
      {u"Top", REG_DWORD, Dword(0x80000000)},
      {u"Width", REG_DWORD, Dword(0x7FFFFFFF)},
      {u"Height", REG_DWORD, Dword(0xFFFFFFFF)},
      {u"WindowState", REG_DWORD, Dword(0x000000FF)},
      {u"WindowState", REG_DWORD, Dword(0x7FFFFF07)},
      {u"Monitor Center X", REG_DWORD, Dword(0x80000000)},
      {u"Left", REG_SZ, WideBytes(u"12", true)},
      {u"Top", REG_BINARY, TBytes("\x01\x02", 2)},
      {u"WindowState", REG_QWORD, TBytes(8, '\xFF')},
      {u"Monitor Center Y", REG_BINARY, TBytes(1 << 20, '\x7F')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.name) + " of type " + std::to_string(c.type) + ", " + std::to_string(c.data.size()) +
                 " bytes");
    const TRegistryScope registry;
    const TTestFolder folder;
    // This first run stores a valid placement and so creates the key. RegOpenKeyExW below only
    // opens a key that exists.
    ASSERT_EQ(RunBoxToPicture(folder).exitCode, 0);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kPlacement, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    PutValue(key, c.name, c.type, c.data);
    RegCloseKey(key);
    // The second run meets the damaged value among otherwise valid ones, and must still show the
    // box at its full size.
    const TRun run = RunBoxToPicture(folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_GE(StoredLeft(), 0) << "the box's place is stored anew";
  }
}

// A registry database that cannot serve leaves the box to show, close and exit; one line names
// the database and the reason, and the file stays as it was.
TEST(AboutCommand, AnUnusableRegistryStillLetsTheBoxShowAndClose) {
  const TTestFolder folder;
  const std::string pipe = folder.Native(u"pipe");
  // Nothing opens the other end of this pipe, so a host that opened it and waited would hang the
  // test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  MakeLinkLoop(folder.Path());
  const std::string loop = folder.Native(u"loop1");
  const std::string garbage = folder.Native(u"garbage");
  WriteBytes(garbage, "no database at all");
  const std::string locked = folder.Native(u"locked");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(locked.c_str(), &holder), SQLITE_OK);
  // The transaction is left open on purpose: its exclusive lock keeps other connections out until
  // holder is closed. The table makes the file a real database, so that the lock is what stands in
  // the way.
  ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t(x); BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (const std::string& database : {pipe, folder.Native(u""), loop, garbage, locked}) {
    SCOPED_TRACE(database);
    // RunHost hands the test's environment on to the child, which is how the name reaches kvhost.
    const TEnvironmentScope named("ZK_REGISTRY_DB", database.c_str());
    const TRun run = RunBoxToPicture(folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Once, though the place is both read and stored.
    EXPECT_THAT(run.err, testing::StartsWith("Registry database " + database + ": "));
    // Counts line ends: a second message, or a first one broken over two lines, would give 2.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Picture: "));
  }
  // Still a pipe, not replaced by a regular file of the same name.
  EXPECT_TRUE(IsFifo(pipe));
  EXPECT_EQ(ReadBytes(garbage), "no database at all");
  // Closed only after the last run, since closing ends the lock.
  sqlite3_close(holder);
}

TEST(AboutCommand, ThePictureOfTheBoxOnceItIsPaintedThenOkCloses) {
  const TRegistryScope registry;
  const TTestFolder folder;
  const std::string png = folder.Native(u"about.png");
  const TRun run = RunHost({"about", "--png", png});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(kRootLine));
  EXPECT_THAT(run.out, HasSubstr("Picture: " + png));
  TRaster picture;
  std::string error;
  ASSERT_TRUE(ReadPngFile(png, picture, error)) << error;
  EXPECT_EQ(picture.Width(), 431);
  EXPECT_EQ(picture.Height(), 170);
  const TPixel face = SysColorRgb(COLOR_BTNFACE);
  EXPECT_EQ(Rgb(picture, 2, 2), face) << "the background";
  // The first number of each sum is the logo's corner in the box, the second the offset within the
  // logo, so this is the pixel at 23, 40.
  EXPECT_TRUE(Near(Rgb(picture, 18 + 5, 12 + 28), 0x274691)) << "the logo's blue, at its left edge";
  EXPECT_EQ(Rgb(picture, 18 + 40, 12 + 13), 0xFFFFFFu) << "the logo's white Z";
  // Visual styles are on: the default button's themed frame, and a face that darkens downwards.
  EXPECT_EQ(Rgb(picture, 346 + 10, 138), 0x3C7FB1u) << "the OK button's themed frame";
  // 22 pixels below the frame's pixel, in the same column, where the face has darkened.
  EXPECT_TRUE(Near(Rgb(picture, 346 + 10, 138 + 22), 0xD2D2D2)) << "the OK button's themed face";
  // Counts the purely black pixels in the 296 x 23 strip that holds the name. The threshold asks
  // for text to be there without fixing its shape.
  int ink = 0;
  for (int y = 8; y < 31; ++y)
    for (int x = 125; x < 421; ++x) ink += Rgb(picture, x, y) == 0;
  EXPECT_GT(ink, 100) << "the name in black";
  EXPECT_GE(StoredLeft(), 0) << "OK stored the placement";
}

// The box as kvhost shows it from the shipped module, visual styles on, has the very pixels of
// the themed picture recorded in tests/fixtures, but for the version label (300, 32, 121 x 13):
// the recording names the version of the test program, the box here the module's.
TEST(AboutCommand, ThePictureIsTheRecordedThemedBox) {
  const TRegistryScope registry;
  const TTestFolder folder;
  const std::string png = folder.Native(u"about.png");
  ASSERT_EQ(RunHost({"about", "--png", png}).exitCode, 0);
  TRaster shown, recorded;
  std::string error;
  ASSERT_TRUE(ReadPngFile(png, shown, error)) << error;
  ASSERT_TRUE(ReadPngFile(ZK_SOURCE_DIR "/tests/fixtures/about-themed.png", recorded, error)) << error;
  // Both sizes must agree first, as the loops below read the two pictures at the same coordinates.
  ASSERT_EQ(shown.Width(), recorded.Width());
  ASSERT_EQ(shown.Height(), recorded.Height());
  int differing = 0;
  // PtInRect leaves out the right and bottom edges, so 300 + 121 = 421 and 32 + 13 = 45 skip
  // columns 300 to 420 and rows 32 to 44.
  const RECT version{300, 32, 421, 45};
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      if (!PtInRect(&version, POINT{x, y})) differing += Rgb(shown, x, y) != Rgb(recorded, x, y);
  // Compared as a total, so that a changed box gives one failure with the number of pixels, not
  // one for each.
  EXPECT_EQ(differing, 0);
}

TEST(AboutCommand, ThePictureReachesAPipeAndAFolderIsRefusedWithItsReason) {
  const TRegistryScope registry;
  const TTestFolder folder;
  const std::string pipe = folder.Native(u"pipe");
  // The reader comes before the run, because opening a pipe for writing normally waits until
  // someone reads from it.
  TFifoReader reader(pipe);
  ASSERT_TRUE(reader.Made());
  const TRun piped = RunHost({"about", "--png", pipe});
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  const std::string& bytes = reader.Bytes();
  TRaster picture;
  std::string error;
  // Decoded from the bytes collected, since what was read from a pipe cannot be read from it
  // again.
  ASSERT_TRUE(DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture, error)) << error;
  EXPECT_EQ(picture.Width(), 431);
  EXPECT_TRUE(IsFifo(pipe));

  const std::string into = folder.Native(u"");
  const TRun refused = RunHost({"about", "--png", into});
  // A picture that cannot be written ends with 1; a wrong use of the options ends with 2, as in
  // PngIsAnOptionOfAboutOnly.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.err, HasSubstr("kvhost: the picture could not be written: Cannot create file"));
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

// No one presses a key here and RunHost waits without a limit, so the test ends only if the box
// closes by itself.
TEST(AboutCommand, HeadlessTheBoxIsClosedOnceItIsPainted) {
  const TRegistryScope registry;
  const TRun run = RunHost({"about", "--headless", "--language", "0x0407"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(kRootLine));
  EXPECT_THAT(run.out, Not(HasSubstr("Picture:")));
  EXPECT_GE(StoredLeft(), 0);
}

TEST(AboutCommand, PngIsAnOptionOfAboutOnly) {
  const TRun run = RunHost({"info", "--png", "x.png"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("kvhost: --png is an option of about only\n"));
}

class AboutOnADisplay : public TXvfbTest {};

TEST_F(AboutOnADisplay, ARealWindowThatEscCloses) {
  const TRegistryScope registry;
  TChild kvhost({std::string(ZK_BIN_DIR) + "/kvhost", "about"}, display, true);
  // The root line can be read while the box is still open. rfind from position 0 compares the
  // start of the line alone.
  EXPECT_EQ(kvhost.Line().rfind(kRootLine, 0), 0u);
  // Waits until a window of exactly this title exists, so that Escape is not typed before the box
  // is there.
  ASSERT_FALSE(Xdotool({"search", "--sync", "--name", "^About\\.\\.\\.$"}).empty());
  EXPECT_EQ(StoredLeft(), -1) << "not before it closes";
  Xdotool({"key", "Escape"});
  // The process must have ended before the place is read, as it is stored on closing.
  EXPECT_EQ(kvhost.Wait(), 0);
  EXPECT_GE(StoredLeft(), 0);
}
