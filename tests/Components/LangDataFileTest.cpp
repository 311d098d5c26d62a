// The language data file: reading each version, writing it back, failed reads and writes,
// and the unit of caption constants.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "Components/uZkWLangData.h"
#include "platform/rtl/Streams.h"
#include "tests/Components/LangFileEncoder.h"
#include "tests/support/CodePageScope.h"
#include "tests/support/TestFiles.h"

// Allocations above 256 MiB fail in this program: a reader that sized a string before checking
// the bytes that remain raises std::bad_alloc instead of its read error. (g++ takes the
// replaced operators' malloc and free for a mismatch once they are inlined.) Each is exported
// explicitly: clang declares no sized delete where sized deallocation is off, and a hidden one
// would leave the libraries' sized deletes of this program's blocks to the default operator.
// ThreadSanitizer's run-time, linked into the program, brings operators of its own instead.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZK_OPERATORS_OF_THE_SANITIZER
#endif
#endif
#ifndef ZK_OPERATORS_OF_THE_SANITIZER
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::visibility("default")]] void* operator new(std::size_t aSize) {
  // The limit is 256 << 20 = 268435456 bytes, and a request of exactly that size still passes. The
  // length 0x10000001 used further down is one more, so even an 8-bit string of that length cannot
  // be allocated.
  if (aSize > (std::size_t{256} << 20)) throw std::bad_alloc();
  // malloc(0) may answer null, which would look like a lack of memory here; asking for one byte
  // gives a request of size zero a pointer of its own, as operator new must.
  if (void* p = malloc(aSize ? aSize : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::visibility("default")]] void operator delete(void* aPointer) noexcept { free(aPointer); }
// The size is ignored because free needs none; both forms have to release with free, since the
// blocks come from malloc above.
[[gnu::visibility("default")]] void operator delete(void* aPointer, std::size_t) noexcept { free(aPointer); }
#endif

namespace {

namespace fs = std::filesystem;

// The example: one language Pl / "PLK" / "pl_PL" / 0x0415, default; caption 1 "OK", word OK.
const std::string Example68(
    "\x05\x00\x00\x00ZkMLF"
    "\x00\x03\x00\x00"
    "\x01\x00\x00\x00"
    "\x02\x00\x00\x00P\x00l\x00"
    "\x03\x00\x00\x00PLK"
    "\x05\x00\x00\x00pl_PL"
    "\x15\x04\x00\x00"
    "\x01"
    "\x01\x00\x00\x00"
    "\x01\x00\x00\x00"
    "\x02\x00\x00\x00OK"
    "\x02\x00\x00\x00O\x00K\x00",
    68);

// GoogleTest builds a new fixture for each test, so folder is a new object every time and file
// names such as in.zld can recur from test to test.
class LangFileTest : public ::testing::Test {
 protected:
  // Path answers the wide name the store and the reader take, while Get goes through the native
  // name to read the bytes back without the code under test.
  String Path(const std::string& aName) const { return folder.Wide(Utf8ToString(aName)); }
  String Put(const std::string& aName, const std::string& aBytes) const { return folder.Put(aName, aBytes); }
  std::string Get(const std::string& aName) const { return ReadBytes(folder.Native(Utf8ToString(aName))); }

  TTestFolder folder;
};

TEST_F(LangFileTest, ExampleReadsAndWritesBackTheSameBytes) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("in.zld", Example68)));
  // 768 is 0x0300, stored low byte first as 00 03 00 00 right after the magic.
  EXPECT_EQ(store.Version(), 768);
  ASSERT_EQ(store.Languages()->Count(), 1);
  const TZkWLanguage* pl = store.Languages()->GetDefault();
  // Compares addresses: the default is the list's own item, not a copy. The ASSERT also ends the
  // test before pl is used if the two differ.
  ASSERT_EQ(pl, store.Languages()->GetItem(0));
  EXPECT_EQ(pl->Name(), u"Pl");
  EXPECT_EQ(pl->Symbol(), "PLK");
  EXPECT_EQ(pl->Tag(), "pl_PL");
  EXPECT_EQ(pl->Id(), 0x0415u);
  ASSERT_EQ(store.Captions()->Count(), 1);
  EXPECT_EQ(store.Captions()->GetItem(0)->Name(), "OK");
  EXPECT_EQ(store.Captions()->GetCaption(pl, 1), u"OK");

  ASSERT_TRUE(store.WriteLangData(Path("out.zld")));
  EXPECT_EQ(Get("out.zld"), Example68);
}

// Two languages; the second has no word for caption 7. Version 256 has 8-bit names and words.
std::string TwoLanguages(int32_t aVersion, uint32_t aSecondId) {
  // The three layouts differ in two ways: 256 holds names and words as 8-bit text where 512 and
  // 768 hold wide text, and only 768 has a tag after the symbol. The remaining fields are the
  // same, so one builder can serve both as input and as the expected output of a conversion.
  TLangFileEncoder file;
  file.Header(aVersion).Int(2);
  auto text = [&](std::u16string_view aWide, std::string_view aAnsi) {
    if (aVersion == 256)
      file.Ansi(aAnsi);
    else
      file.Wide(aWide);
  };
  // F1 here and ED in the word below are ñ and í in the Western single-byte code page 1252. The
  // escape ends before the o because o is not a hexadecimal digit.
  text(u"Español", "Espa\xF1ol");
  file.Ansi("ESN");
  if (aVersion == 768) file.Ansi("es_ES");
  file.Int(0x0C0A).Byte(0);
  text(u"Other", "Other");
  file.Ansi("OTH");
  // The tag for 0x0411 is empty because that is what the store gives this language when an older
  // file brings no tag; the 768 form must match it byte for byte in the conversion test.
  if (aVersion == 768) file.Ansi(aSecondId == 0x0411 ? "" : "xx_XX");
  file.Int(static_cast<int32_t>(aSecondId)).Byte(1);
  // One caption, 7 / sYes, followed by one word per language in the order of the language records.
  // The words carry no language identifier, so the empty one must be there to keep the places.
  file.Int(1).Int(7).Ansi("sYes");
  text(u"Sí", "S\xED");
  text(u"", "");
  return file.Bytes();
}

// Versions 256 and 512 hold no tags, so the tags checked here come from the language identifiers:
// 0x0C0A gives es_ES, 0x0411 gives an empty one.
TEST_F(LangFileTest, OlderVersionsComeBackAsCurrent) {
  for (int32_t version : {256, 512}) {
    SCOPED_TRACE(version);
    TZkWTranslations store;
    ASSERT_TRUE(store.ReadLangData(Put("old.zld", TwoLanguages(version, 0x0411))));
    // Version() keeps the number that was read, although writing produces version 768 below.
    EXPECT_EQ(store.Version(), version);
    EXPECT_EQ(store.Languages()->GetItem(0)->Tag(), "es_ES");
    EXPECT_EQ(store.Languages()->GetItem(1)->Tag(), "");
    EXPECT_EQ(store.Languages()->GetItem(0)->Name(), u"Español");
    EXPECT_EQ(store.Languages()->GetDefault(), store.Languages()->GetItem(1));
    const TZkWCaption* caption = store.Captions()->GetItem(0);
    // Two languages but one item: the empty word is not kept as an item, yet it is written out
    // again as an empty string in the second language's place.
    EXPECT_EQ(caption->Count(), 1);
    EXPECT_EQ(caption->GetItemByLangId(0x0C0A), u"Sí");

    ASSERT_TRUE(store.WriteLangData(Path("new.zld")));
    EXPECT_EQ(Get("new.zld"), TwoLanguages(768, 0x0411));
  }
}

// Reading stops after the last caption the counts announce. What follows is neither an error nor
// carried into the written file.
TEST_F(LangFileTest, TrailingBytesChangeNothing) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("in.zld", Example68 + "garbage")));
  ASSERT_TRUE(store.WriteLangData(Path("out.zld")));
  EXPECT_EQ(Get("out.zld"), Example68);
}

TEST_F(LangFileTest, EmptyFileGivesAnEmptyStore) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("in.zld", TLangFileEncoder().Header(768).Int(0).Int(0).Bytes())));
  EXPECT_EQ(store.Languages()->Count(), 0);
  EXPECT_EQ(store.Captions()->Count(), 0);
  EXPECT_EQ(store.Languages()->GetDefault(), nullptr);
}

// Both flag bytes are 0 and the version is 512, so the records have no tag between symbol and
// identifier.
TEST_F(LangFileTest, FirstLanguageIsDefaultWhenNoFlagIsSet) {
  TLangFileEncoder file;
  file.Header(512).Int(2);
  file.Wide(u"A").Ansi("AAA").Int(0x0415).Byte(0);
  file.Wide(u"B").Ansi("BBB").Int(0x0409).Byte(0);
  file.Int(0);
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("in.zld", file.Bytes())));
  EXPECT_EQ(store.Languages()->GetDefault(), store.Languages()->GetItem(0));
}

// Languages whose flag bytes are aFlags, and no captions.
std::string FlaggedLanguages(const std::vector<uint8_t>& aFlags) {
  TLangFileEncoder file;
  file.Header(768).Int(static_cast<int32_t>(aFlags.size()));
  int32_t id = 0x0401;
  // The identifiers run on from 0x0401, so no two languages of a file share one.
  for (const uint8_t flag : aFlags) file.Wide(u"L").Ansi("LLL").Ansi("xx_XX").Int(id++).Byte(flag);
  return file.Int(0).Bytes();
}

// The last record with its flag set is the default and keeps its flag byte; every other
// language's flag is clear; with no flag set the first language is the default.
TEST_F(LangFileTest, TheLastFlaggedLanguageIsTheDefaultAndKeepsItsFlagByte) {
  // Any value but 0 counts as set. In 0, 3, 0, 1 the second language is the default until the
  // fourth takes over, which clears the 3 and leaves 0, 0, 0, 1. With 0, 0, 0 the first language
  // is chosen and its byte becomes 1.
  const struct {
    std::vector<uint8_t> flags, kept;
  } cases[] = {
      {{2}, {2}},
      {{0}, {1}},
      {{0, 0, 0}, {1, 0, 0}},
      {{0, 3, 0, 1}, {0, 0, 0, 1}},
      {{7, 0, 0}, {7, 0, 0}},
      {{1, 2, 0xFF}, {0, 0, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.kept));
    TZkWTranslations store;
    ASSERT_TRUE(store.ReadLangData(Put("in.zld", FlaggedLanguages(c.flags))));
    std::vector<uint8_t> kept;
    for (int i = 0; i < store.Languages()->Count(); ++i) kept.push_back(store.Languages()->GetItem(i)->DefaultFlag());
    EXPECT_EQ(kept, c.kept);
    ASSERT_TRUE(store.WriteLangData(Path("out.zld")));
    // The file is compared with one built from the kept flags, so the settled flags are what gets
    // written, not the bytes that were read.
    EXPECT_EQ(Get("out.zld"), FlaggedLanguages(c.kept));
  }
}

// Anything but a regular file in the file's place is a file that cannot be read: a pipe without
// a writer, a device that never ends, a folder.
TEST_F(LangFileTest, APipeADeviceOrAFolderIsAFileThatCannotBeRead) {
  // Opening a pipe for reading waits until a writer opens it, so a reader that simply opened this
  // name would hang the test instead of failing it.
  const std::string fifo = folder.Native(u"fifo.zld");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder.Native(u"folder.zld"));
  // The link leads to the pipe: the kind of file has to be judged by what the name resolves to.
  std::filesystem::create_symlink(fifo, folder.Native(u"link.zld"));
  for (const String& name : {Path("fifo.zld"), Path("link.zld"), Path("folder.zld"), String(u"/dev/zero")}) {
    SCOPED_TRACE(StringToUtf8(name));
    TZkWTranslations store;
    // A good read comes first in each round, so that the last check can show the failed one left
    // its caption in place.
    ASSERT_TRUE(store.ReadLangData(Put("good.zld", Example68)));
    EXPECT_FALSE(store.ReadLangData(name));
    EXPECT_EQ(store.Captions()->GetCaption(store.Languages()->GetItem(0), 1), u"OK");
  }
}

// Reading again frees the languages and captions read before; every text is that of the new file.
TEST_F(LangFileTest, ReadingAgainReplacesWhatWasRead) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("a.zld", TwoLanguages(768, 0x0409))));
  ASSERT_TRUE(store.ReadLangData(Put("a.zld", TwoLanguages(768, 0x0409))));
  ASSERT_EQ(store.Languages()->Count(), 2);
  ASSERT_EQ(store.Captions()->Count(), 1);
  EXPECT_EQ(store.Captions()->GetItem(0)->Count(), 1);
  // A word points at its language object. After the second read it must be the new object, as the
  // one from the first read is gone.
  EXPECT_EQ(store.Captions()->GetItem(0)->GetItem(0)->Lang(), store.Languages()->GetItem(0));
}

TEST_F(LangFileTest, ReadReplacesTheStore) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("a.zld", TwoLanguages(512, 0x0409))));
  ASSERT_TRUE(store.ReadLangData(Put("b.zld", Example68)));
  EXPECT_EQ(store.Version(), 768);
  EXPECT_EQ(store.Languages()->Count(), 1);
  // Identifier 7 existed only in the first file; finding it would mean the two reads had been
  // merged.
  EXPECT_EQ(store.Captions()->IndexById(7), -1);
  EXPECT_EQ(store.Captions()->IndexById(1), 0);
}

struct FailedRead {
  const char* what;
  std::string bytes;
};

std::vector<FailedRead> FailedReads() {
  const std::string valid = TwoLanguages(768, 0x0409);
  std::vector<FailedRead> cases;
  // Cuts the file at every length from 0, the empty file, to one byte short. The valid file has no
  // spare bytes at its end, so each cut loses something the reader needs; the shortest loss is the
  // last byte of the final empty word's length.
  for (size_t length = 0; length < valid.size(); ++length)
    cases.push_back({"a proper prefix", valid.substr(0, length)});
  cases.push_back({"magic in lower case", TLangFileEncoder().Ansi("zkmlf").Int(768).Int(0).Int(0).Bytes()});
  cases.push_back({"a longer magic", TLangFileEncoder().Ansi("ZkMLFX").Int(768).Int(0).Int(0).Bytes()});
  cases.push_back({"version 769", TLangFileEncoder().Header(769).Int(0).Int(0).Bytes()});
  cases.push_back({"version 0", TLangFileEncoder().Header(0).Int(0).Int(0).Bytes()});
  // The length of the magic is itself read from the file, so it needs the same check against the
  // remaining bytes as other strings: five follow where 2147483647 are announced.
  cases.push_back({"magic of 2 GiB", TLangFileEncoder().Int(0x7FFFFFFF).Ansi("ZkMLF").Bytes()});
  // Doubled to bytes in 32 bits, the first three counts turn negative: 0x40000000 becomes
  // 0x80000000. 0x20000000 becomes 0x40000000, still positive but far more than the 32 bytes that
  // follow.
  for (int32_t count : {0x7FFFFFFF, 0x40000000, 0x40000001, 0x20000000}) {
    cases.push_back({"a huge wide string",
                     TLangFileEncoder().Header(768).Int(1).Int(count).Bytes() + std::string(32, 'x')});
    cases.push_back({"a huge 8-bit string",
                     TLangFileEncoder().Header(768).Int(1).Wide(u"A").Int(count).Bytes() + std::string(32, 'x')});
  }
  // Room reserved from this count alone would exceed the allocation limit; the read has to fail on
  // the missing first record instead.
  cases.push_back({"many languages, no records", TLangFileEncoder().Header(768).Int(0x7FFFFFFF).Bytes()});
  TLangFileEncoder duplicateId;
  // With no languages a caption is just identifier and name, so the repeated 5 is the one thing
  // wrong with this file.
  duplicateId.Header(768).Int(0).Int(2).Int(5).Ansi("a").Int(5).Ansi("b");
  cases.push_back({"a duplicate identifier", duplicateId.Bytes()});
  TLangFileEncoder duplicateName;
  duplicateName.Header(768).Int(0).Int(2).Int(5).Ansi("a").Int(6).Ansi("a");
  cases.push_back({"a duplicate name", duplicateName.Bytes()});
  return cases;
}

TEST_F(LangFileTest, FailedReadsLeaveTheStoreAsItWas) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("good.zld", TwoLanguages(512, 0x0409))));
  // The address is kept as well as the contents: after a failed read the same language object must
  // still be there, so pointers held by callers stay good.
  const TZkWLanguage* before = store.Languages()->GetItem(0);
  for (const FailedRead& c : FailedReads()) {
    // The size tells the many prefix cases apart, as they share one description.
    SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
    EXPECT_FALSE(store.ReadLangData(Put("bad.zld", c.bytes)));
    EXPECT_EQ(store.Version(), 512);
    ASSERT_EQ(store.Languages()->Count(), 2);
    EXPECT_EQ(store.Languages()->GetItem(0), before);
    ASSERT_EQ(store.Captions()->Count(), 1);
    EXPECT_EQ(store.Captions()->GetCaption(before, 7), u"Sí");
  }
  EXPECT_FALSE(store.ReadLangData(Path("missing.zld")));
  EXPECT_EQ(store.Version(), 512);
}

// Many captions: each is found by identifier and name after the read, and a name taken again by
// the last record fails the whole read.
TEST_F(LangFileTest, EveryCaptionOfALargeFileIsFound) {
  constexpr int kCount = 5000;
  auto file = [](bool aLastNameTaken) {
    TLangFileEncoder bytes;
    bytes.Header(768).Int(1).Wide(u"L").Ansi("LLL").Ansi("xx_XX").Int(0x0409).Byte(1).Int(kCount);
    // Identifiers run 1, 4, 7 up to 14998, so they differ from the indexes and leave gaps such as
    // 2, which is looked up below. When the last name is taken, record 4999 is called n0 like the
    // first.
    for (int i = 0; i < kCount; ++i) {
      const bool taken = aLastNameTaken && i == kCount - 1;
      bytes.Int(3 * i + 1).Ansi("n" + std::to_string(taken ? 0 : i)).Wide(u"w");
    }
    return bytes.Bytes();
  };
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("many.zld", file(false))));
  const TZkWCaptions& captions = *store.Captions();
  ASSERT_EQ(captions.Count(), kCount);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(captions.IndexById(static_cast<uint32_t>(3 * i + 1)), i);
    ASSERT_EQ(captions.IndexByName("n" + std::to_string(i)), i);
  }
  EXPECT_EQ(captions.IndexById(2), -1);
  EXPECT_EQ(captions.IndexByName("n" + std::to_string(kCount)), -1);
  EXPECT_FALSE(store.ReadLangData(Put("taken.zld", file(true))));
  // The clash shows only at the last of 5000 records, and still nothing of the failed read may
  // reach the store.
  EXPECT_EQ(store.Captions()->Count(), kCount);
}

TEST_F(LangFileTest, StringLengthsAreCheckedBeforeAllocating) {
  for (int32_t count : {0x7FFFFFFF, 0x40000000, 0x10000001}) {
    SCOPED_TRACE(count);
    const String path = Put("len.zld", TLangFileEncoder().Int(count).Int(count).Bytes() + "abcdefgh");
    // Each reader is a temporary that starts at the beginning of the file and closes with the
    // statement. After the length 12 bytes remain. A std::bad_alloc would fail the check too,
    // being another type than the one expected.
    EXPECT_THROW(TZkWLangReader(path, fmOpenRead).ReadAnsiString(), EZkWLangData);
    EXPECT_THROW(TZkWLangReader(path, fmOpenRead).ReadWideString(), EZkWLangData);
  }
}

TEST_F(LangFileTest, ReaderReadsEachKind) {
  TLangFileEncoder file;
  // The 2 is read as a Boolean, where any value but 0 is true. The -3 stands as the length of a
  // wide string: it gives an empty string and uses up just its four bytes, or the next string
  // would not be found.
  file.Byte(2).Byte('z').Int(-7).Ansi("").Int(-3).Wide(u"Zß");
  const long double value = 2.5L;
  std::string bytes = file.Bytes();
  // Ten bytes are the x87 extended format; in memory a long double is padded beyond that, so only
  // its first ten bytes go into the file. 2.5 is exact in binary, which allows the plain
  // comparison below.
  bytes.append(reinterpret_cast<const char*>(&value), 10);
  TZkWLangReader reader(Put("kinds.bin", bytes), fmOpenRead);
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadAnsiChar(), 'z');
  EXPECT_EQ(reader.ReadInteger(), -7);
  EXPECT_EQ(reader.ReadAnsiString(), "");
  EXPECT_EQ(reader.ReadWideString(), u"");
  EXPECT_EQ(reader.ReadWideString(), u"Zß");
  EXPECT_EQ(reader.ReadFloat(), 2.5L);
  // Written out instead of EXPECT_THROW because the message is checked as well as the type.
  try {
    reader.ReadInteger();
    ADD_FAILURE() << "no error";
  } catch (const EZkWLangData& e) {
    EXPECT_STREQ(e.what(), "Error reading file!");
  }
}

TEST_F(LangFileTest, ReaderPositionIsWhereTheTypedReadsAre) {
  TZkWLangReader reader(Put("ints.bin", TLangFileEncoder().Int(5).Int(6).Int(7).Int(8).Bytes()), fmOpenRead);
  EXPECT_EQ(reader.ReadInteger(), 5);
  // Four bytes, not the end of the file: if the reader fetches ahead, that must not show in
  // Position, Read or Seek.
  EXPECT_EQ(reader.Position(), 4);
  char byte = 0;
  EXPECT_EQ(reader.Read(&byte, 1), 1);
  // The low byte of the 6 comes first, which leaves the position at 5; three more bytes lead to 8,
  // where the 7 starts.
  EXPECT_EQ(byte, 6);
  EXPECT_EQ(reader.Seek(3, soCurrent), 8);
  EXPECT_EQ(reader.ReadInteger(), 7);
  reader.SetPosition(0);
  EXPECT_EQ(reader.ReadInteger(), 5);
  EXPECT_EQ(reader.Seek(-4, soEnd), 12);
  EXPECT_EQ(reader.ReadInteger(), 8);
  // At the end, a plain Read answers 0 without an error, whereas the typed reads raise one when
  // too few bytes remain.
  EXPECT_EQ(reader.Read(&byte, 1), 0);
  reader.SetPosition(14);
  EXPECT_THROW(reader.ReadInteger(), EZkWLangData) << "two bytes remain";
}

TEST_F(LangFileTest, ReadFailsWhileAWriterHasTheFile) {
  const String path = Put("in.zld", Example68);
  // The writer denies nothing to others, so the refusal comes from the read itself, which does not
  // accept a writer beside it.
  TFileStream writer(path, fmOpenReadWrite | fmShareDenyNone);
  TZkWTranslations store;
  EXPECT_FALSE(store.ReadLangData(path));
}

TEST_F(LangFileTest, FailedWriteKeepsTheOldFileWhole) {
  TZkWTranslations store;
  ASSERT_TRUE(store.ReadLangData(Put("in.zld", TwoLanguages(768, 0x0409))));
  const String target = Put("target.zld", Example68);
  {
    // An open handle that does not share deleting stops the replacement.
    TFileStream holder(target, fmOpenRead | fmShareDenyNone);
    EXPECT_FALSE(store.WriteLangData(target));
  }
  EXPECT_EQ(Get("target.zld"), Example68);
  // Just in.zld and target.zld: the failed write leaves no temporary file behind.
  EXPECT_EQ(folder.EntryCount(), 2u);
  EXPECT_FALSE(store.WriteLangData(Path("no/such/folder.zld")));
  // The holder was closed at the end of its block, so the same write now succeeds.
  ASSERT_TRUE(store.WriteLangData(target));
  EXPECT_EQ(Get("target.zld"), TwoLanguages(768, 0x0409));
}

TEST_F(LangFileTest, ConstantsUnit) {
  TZkWTranslations store;
  store.Captions()->AddCaption(new TZkWCaption(store.Captions(), true, 5, "OK"));
  // A caption without a name cannot become a constant; the expected text has no line for 6.
  store.Captions()->AddCaption(new TZkWCaption(store.Captions(), true, 6, ""));
  ASSERT_TRUE(store.WriteConsts(Path("Consts.pas")));
  EXPECT_EQ(Get("Consts.pas"),
            "unit Consts;\r\n"
            "// ZkW CONST FILE\r\n"
            "// GENERATED AUTOMATICALLY! DO NOT MODIFY!\r\n"
            "interface\r\n"
            "const\r\n"
            "  OK = 5;\r\n"
            "implementation\r\n"
            "end.\r\n");
}

TEST_F(LangFileTest, ConstantsUnitHasNoByteOrderMarkUnderUtf8) {
  // Has to stay in scope until the unit is written, since the code page in force then is the one
  // under test.
  const TCodePageScope utf8(CP_UTF8);
  TZkWTranslations store;
  store.Captions()->AddCaption(new TZkWCaption(store.Captions(), true, 5, "sZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"));
  ASSERT_TRUE(store.WriteConsts(Path("Consts.pas")));
  const std::string text = Get("Consts.pas");
  // rfind from position 0 can match only at the very start, so a mark before the word unit would
  // make it fail.
  EXPECT_EQ(text.rfind("unit Consts;\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\n  sZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 = 5;\r\n"), std::string::npos);
}

TEST_F(LangFileTest, ConstantsAreSigned) {
  TZkWTranslations store;
  // Identifiers are unsigned 32-bit numbers, but the constants are written as signed ones:
  // 0xFFFFFFFF comes out as -1.
  store.Captions()->AddCaption(new TZkWCaption(store.Captions(), true, 0xFFFFFFFF, "sLast"));
  ASSERT_TRUE(store.WriteConsts(Path("Consts.pas")));
  EXPECT_NE(Get("Consts.pas").find("\r\n  sLast = -1;\r\n"), std::string::npos);
}

TEST_F(LangFileTest, ConstantsUnitName) {
  // The unit is named after the file, without its folder and its last extension. uMy.Consts.pas
  // loses just .pas, and the dot in the folder a.b must not be taken for the start of an
  // extension.
  const std::pair<const char*, const char*> cases[] = {
      {"Consts.pas", "unit Consts;"},
      {"Consts", "unit Consts;"},
      {"uMy.Consts.pas", "unit uMy.Consts;"},
      {"a.b/Consts", "unit Consts;"},
  };
  fs::create_directory(folder.Native(u"a.b"));
  TZkWTranslations store;
  for (const auto& [name, line] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(store.WriteConsts(Path(name)));
    EXPECT_EQ(Get(name).substr(0, Get(name).find('\r')), line);
  }
  EXPECT_FALSE(store.WriteConsts(Path("no/such/Consts.pas")));
}

}  // namespace
