/*
 * Tests a list of text lines: splitting and joining, editing, sorted order with its duplicate
 * rules, and saving and loading in the ANSI code page or Unicode. Saved and Load pass bytes
 * through a memory stream, so encodings are checked without files; the last test covers files. The
 * sort order and the encodings depend on user settings, so the tests that rely on them pin these
 * with scope objects for a test or a block.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/StringLists.h"
#include "tests/support/CodePageScope.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UserLocaleScope.h"

namespace {

std::vector<String> Lines(const TStrings& aList) {
  std::vector<String> lines;
  for (int i = 0; i < aList.Count(); ++i) lines.push_back(aList.Strings(i));
  return lines;
}

String ErrorOf(const std::function<void()>& aCall) {
  try {
    aCall();
  } catch (const EStringListError& error) {
    return error.Message();
  }
  return u"no error";
}

std::string Saved(const TStrings& aList) {
  TMemoryStream stream;
  aList.SaveToStream(stream);
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void Load(TStrings& aList, const std::string& aBytes) {
  TMemoryStream stream;
  stream.WriteBuffer(aBytes.data(), static_cast<int32_t>(aBytes.size()));
  // Writing left the position at the end; the load needs the bytes from the start.
  stream.SetPosition(0);
  aList.LoadFromStream(stream);
}

}  // namespace

TEST(TStringList, TextSplitsOnEveryLineEnd) {
  struct TCase {
    String Text;
    std::vector<String> Lines;
  };
  // CR LF counts as one line end, a lone CR or LF as one each, so a CR CR LF b gives a, an empty
  // line and b. An end after the last line adds no further line.
  const TCase cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb\r\n", {u"a", u"b"}},
      {u"a\nb\rc", {u"a", u"b", u"c"}},
      {u"\r\n", {u""}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
      {u"a\n\nb", {u"a", u"", u"b"}},
  };
  for (const TCase& c : cases) {
    TStringList list;
    list.SetText(c.Text);
    EXPECT_EQ(Lines(list), c.Lines) << StringToUtf8(c.Text);
  }
  TStringList list;
  list.SetText(u"x\ny");
  // Every line gets CR LF, also the last, whatever ends came in.
  EXPECT_EQ(list.Text(), u"x\r\ny\r\n");
}

TEST(TStringList, EditingAndIndexErrors) {
  TStringList list;
  EXPECT_EQ(list.Add(u"b"), 0);
  list.Insert(0, u"a");
  list.Insert(2, u"c");
  list.SetStrings(1, u"B");
  EXPECT_EQ(Lines(list), (std::vector<String>{u"a", u"B", u"c"}));
  EXPECT_EQ(list.IndexOf(u"b"), 1) << "letter case is ignored";
  EXPECT_EQ(list.IndexOf(u"d"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"b"), -1);
  list.Delete(0);
  EXPECT_EQ(Lines(list), (std::vector<String>{u"B", u"c"}));

  EXPECT_EQ(ErrorOf([&] { list.Strings(2); }), u"List index out of bounds (2)");
  EXPECT_EQ(ErrorOf([&] { list.Strings(-1); }), u"List index out of bounds (-1)");
  EXPECT_EQ(ErrorOf([&] { list.Delete(5); }), u"List index out of bounds (5)");
  // Two lines are left here, so 2 would append and 3 is refused.
  EXPECT_EQ(ErrorOf([&] { list.Insert(3, u"x"); }), u"List index out of bounds (3)");
  EXPECT_EQ(ErrorOf([&] { list.SetStrings(2, u"x"); }), u"List index out of bounds (2)");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(TStringList, SortedListsAndDuplicates) {
  const TUserLocaleScope english(0x0409);  // the order of the user's language
  TStringList list;
  for (const char16_t* line : {u"pear", u"Apple", u"\u017Caba", u"zebra", u"banana"}) list.Add(line);
  // Sorting applies to the lines already there. The word with U+017C sorts among the z words,
  // before zebra, where comparing character codes would put it last.
  list.SetSorted(true);
  EXPECT_EQ(Lines(list), (std::vector<String>{u"Apple", u"banana", u"pear", u"\u017Caba", u"zebra"}));
  EXPECT_EQ(list.Add(u"cherry"), 2);
  EXPECT_EQ(list.IndexOf(u"PEAR"), 3);
  int index = -1;
  // A failed Find still answers where the line would go: b belongs after Apple, at 1.
  EXPECT_FALSE(list.Find(u"b", index));
  EXPECT_EQ(index, 1);

  EXPECT_EQ(list.Add(u"APPLE"), 0) << "dupIgnore answers the present line";
  EXPECT_EQ(list.Count(), 6);
  list.SetDuplicates(dupError);
  EXPECT_EQ(ErrorOf([&] { list.Add(u"apple"); }), u"Duplicates not allowed");
  list.SetDuplicates(dupAccept);
  list.Add(u"apple");
  EXPECT_EQ(list.Count(), 7);
  // A place chosen by the caller could break the order, so Insert and SetStrings are refused while
  // the list is sorted.
  EXPECT_EQ(ErrorOf([&] { list.Insert(0, u"x"); }), u"Operation not allowed on sorted list");
  EXPECT_EQ(ErrorOf([&] { list.SetStrings(0, u"x"); }), u"Operation not allowed on sorted list");

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"APPLE"), -1);
}

TEST(TStringList, SavesEveryLineWithCrLfInTheAnsiCodePage) {
  TStringList list;
  list.Add(u"[P1H1]");
  list.Add(u"caf\u00E9 \u0142");
  list.Add(u"");
  {
    TCodePageScope scope(1252);
    // Code page 1252 has no U+0142, so it is saved as a question mark; 1250 has it as B3.
    EXPECT_EQ(Saved(list), "[P1H1]\r\ncaf\xE9 ?\r\n\r\n");
  }
  {
    TCodePageScope scope(1250);
    EXPECT_EQ(Saved(list), "[P1H1]\r\ncaf\xE9 \xB3\r\n\r\n");
  }
  {
    TCodePageScope scope(65001);
    EXPECT_EQ(Saved(list), "\xEF\xBB\xBF[P1H1]\r\ncaf\xC3\xA9 \xC5\x82\r\n\r\n");
    EXPECT_EQ(Saved(TStringList()), "\xEF\xBB\xBF");
    list.SetWriteBOM(false);
    EXPECT_EQ(Saved(list), "[P1H1]\r\ncaf\xC3\xA9 \xC5\x82\r\n\r\n");
  }
  EXPECT_EQ(Saved(TStringList()), "");
}

TEST(TStringList, LoadsAnsiOrTheTextOfAByteOrderMark) {
  struct TCase {
    std::string Bytes;
    std::vector<String> Lines;
  };
  TCodePageScope scope(1250);
  // A byte order mark chooses the encoding and is not part of the text: after FF FE the bytes 42
  // 01 are U+0142, after FE FF the bytes 01 42 are.
  const TCase cases[] = {
      {"\xB3\xF3\xBF" "ko\r\nb", {u"\u0142\u00F3\u017Cko", u"b"}},
      {"\xEF\xBB\xBF\xC5\x82\n", {u"\u0142"}},
      {std::string("\xFF\xFE\x42\x01\x0A\x00", 6), {u"\u0142"}},
      {std::string("\xFE\xFF\x01\x42", 4), {u"\u0142"}},
      {"", {}},
  };
  for (const TCase& c : cases) {
    TStringList list;
    // Must be gone after each load, even one of no bytes.
    list.Add(u"before");
    Load(list, c.Bytes);
    EXPECT_EQ(Lines(list), c.Lines);
  }
}

TEST(TStringList, FilesAreReplacedWholeOrNotAtAll) {
  TTestFolder folder;
  const String name = folder.Wide(u"list.txt");
  TStringList list;
  list.SetText(u"one\ntwo");
  list.SaveToFile(name);
  EXPECT_EQ(ReadBytes(folder.Native(u"list.txt")), "one\r\ntwo\r\n");

  TStringList loaded;
  loaded.LoadFromFile(name);
  EXPECT_EQ(Lines(loaded), (std::vector<String>{u"one", u"two"}));

  {
    TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
    list.Add(u"three");
    // The open reader blocks the replacement, so the file keeps its two lines.
    EXPECT_THROW(list.SaveToFile(name), EFCreateError);
  }
  EXPECT_EQ(ReadBytes(folder.Native(u"list.txt")), "one\r\ntwo\r\n");
  EXPECT_EQ(folder.EntryCount(), 1u);
  EXPECT_THROW(list.SaveToFile(folder.Wide(u"none/list.txt")), EFCreateError);
  EXPECT_THROW(loaded.LoadFromFile(folder.Wide(u"none.txt")), EFOpenError);
  // The failed load kept the lines of the earlier one.
  EXPECT_EQ(loaded.Count(), 2);
}
