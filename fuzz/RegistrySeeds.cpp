// Writes the seed inputs of fuzz_registry into the folder given:
//   registryseeds FOLDER
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/RegistryFuzzInput.h"

namespace {

// Type numbers, which Value stores as an integer item of eight bytes.
constexpr uint32_t kSz = 1, kBinary = 3, kDword = 4, kQword = 11;

// At most 127 bytes: a size of 128 would set the length byte's wide bit and decode as an empty
// wide text, its bytes then read as the next fields. A literal with a zero inside needs an
// explicit count.
TFuzzText Text(std::string_view aBytes) { return {false, std::string(aBytes)}; }

// Copies the units as they lie in memory, UTF-16LE on a little-endian host. Doubling keeps the
// size even, as the reader drops bit 0 of a wide length; at most 63 units fit.
TFuzzText Wide(std::u16string_view aText) {
  return {true, std::string(reinterpret_cast<const char*>(aText.data()), aText.size() * 2)};
}

TFuzzItem Number(uint64_t aNumber) { return {TFuzzItem::Integer, {}, aNumber}; }

TFuzzItem Blob(std::string_view aBytes) { return {TFuzzItem::Blob, Text(aBytes), 0}; }

// The view points into the parameter; Text copies the bytes before it goes.
TFuzzItem Dword(uint32_t aValue) { return Blob(std::string_view(reinterpret_cast<const char*>(&aValue), 4)); }

// Keeps the bit pattern: 3.5 becomes 0x400C000000000000, where passing it to Number would convert
// it to 3.
TFuzzItem Real(double aValue) {
  uint64_t bits = 0;
  std::memcpy(&bits, &aValue, sizeof bits);
  return {TFuzzItem::Real, {}, bits};
}

TFuzzKey Key(TFuzzText aPath) { return {std::move(aPath), std::nullopt}; }

// aKey is a position in Keys and is not checked. A folded name of its own or a type that is no
// integer needs the struct spelled out.
TFuzzValue Value(uint8_t aKey, TFuzzText aName, uint64_t aType, TFuzzItem aData) {
  return {aKey, std::move(aName), std::nullopt, Number(aType), std::move(aData)};
}

// What the plug-in stores: a form's placement below the host's root, a text, a 64-bit number.
TFuzzDatabase Placement() {
  TFuzzDatabase database;
  // The order gives the indexes that the values below use: 4 is the form's key, 2 is Kalvo.
  for (const char* path : {"Software", "Software\\Kvhost", "Software\\Kvhost\\Kalvo",
                           "Software\\Kvhost\\Kalvo\\Window Sizes", "Software\\Kvhost\\Kalvo\\Window Sizes\\fAbout"})
    database.Keys.push_back(Key(Text(path)));
  uint32_t place = 100;
  // place grows before it is used, so Left gets 150 and WindowState 350.
  for (const char* name : {"Left", "Top", "Width", "Height", "WindowState"})
    database.Values.push_back(Value(4, Text(name), kDword, Dword(place += 50)));
  // The count of 8 keeps the zero bytes, the two terminating ones included.
  database.Values.push_back(Value(2, Text("Language"), kSz, Blob(std::string("P\0L\0K\0\0\0", 8))));
  database.Values.push_back(Value(2, Text("Stamp"), kQword, Blob("\1\2\3\4\5\6\7\x08")));
  return database;
}

// Folded names that are not the registry's: one leads to no value, one to another value.
TFuzzDatabase Misfolded() {
  TFuzzDatabase database;
  database.Keys = {Key(Text("Edited")), {Text("Edited\\Sub"), Text("EDITED\\OTHER")}};
  database.Values = {Value(0, Text("First"), kDword, Dword(1)),
                     {0, Text("Alias"), Text("TARGET"), Number(kBinary), Blob("\1\2")},
                     {0, Text("Target"), Text("target"), Number(kSz), Blob(std::string("A\0\0\0", 4))}};
  return database;
}

// UTF-16 text, numbers as data, wide names with letters that fold and a lone surrogate.
TFuzzDatabase Utf16(uint8_t aEncoding) {
  TFuzzDatabase database;
  database.Encoding = aEncoding;
  database.Keys = {Key(Wide(u"Zażółć")), Key(Wide(u"ZAŻÓŁĆ\\gęślą")), Key(Wide(u"Lone\xD800"))};
  // The cast wraps -12345 to 0xFFFFFFFFFFFFCFC7, the same 64 bits as the signed number.
  database.Values = {Value(0, Wide(u"Liczba"), kDword, Number(static_cast<uint64_t>(-12345))),
                     Value(0, Wide(u"Ułamek"), kBinary, Real(3.5)),
                     Value(1, Wide(u"Tekst"), kSz, {TFuzzItem::Text, Wide(u"jaźń"), 0}),
                     Value(2, Wide(u"\xDC00"), kSz, {TFuzzItem::Text, Text("\xFF\xFE"), 0})};
  return database;
}

// No constraints: keys and values twice under one folded name, nulls, a type that is text.
TFuzzDatabase Loose() {
  TFuzzDatabase database;
  database.Encoding = 2;
  database.Loose = true;
  database.Keys = {Key(Text("a")), Key(Text("A")), Key(Text("A\\b"))};
  database.Values = {Value(0, Text("v"), kDword, Dword(1)), Value(1, Text("V"), kDword, Dword(2)),
                     {2, Text("n"), std::nullopt, {TFuzzItem::Null, {}, 0}, {TFuzzItem::Null, {}, 0}},
                     {2, Text("t"), std::nullopt, {TFuzzItem::Text, Text("1"), 0}, Blob("x")}};
  return database;
}

// Keys that a path does not reach, values of a missing key, odd types, a large value.
TFuzzDatabase Odd() {
  TFuzzDatabase database;
  database.Keys = {Key(Text("")), Key(Text("X\\Y\\Z")), Key(Text("X\\")), Key(Text("\\X")), Key(Text("X\\\\Y")),
                   Key(Text(std::string_view("Nul\0in", 6))), Key(Text("\xC3\x28"))};
  // 200 lies past the seven keys, so its value belongs to none. The low 32 bits of 1 << 40 are all
  // zero. The zero blob's 4096 units make 65536 bytes out of two bytes of input.
  database.Values = {Value(0, Text(""), kSz, Blob("")),
                     Value(0, Text("Minus"), static_cast<uint64_t>(-1), Blob("\1")),
                     Value(0, Text("Huge type"), uint64_t{1} << 40, Blob("\2")),
                     {0, Text("Real type"), std::nullopt, Real(4.0), Dword(7)},
                     Value(0, Text("Big"), kBinary, {TFuzzItem::ZeroBlob, {}, 4096}),
                     Value(6, Text(std::string_view("Nul\0in", 6)), kBinary, Blob("\3")),
                     Value(200, Text("Orphan"), kDword, Dword(9))};
  return database;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: registryseeds FOLDER\n";
    return 2;
  }
  const std::vector<std::pair<const char*, TFuzzDatabase>> seeds = {
      {"placement", Placement()}, {"misfolded", Misfolded()}, {"utf16le", Utf16(1)},
      {"utf16be", Utf16(2)},      {"loose", Loose()},         {"odd", Odd()}};
  for (const auto& [name, database] : seeds) {
    const std::string path = std::string(argv[1]) + "/seed-" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << EncodeFuzzDatabase(database);
    // A stream that failed to open or write stays failed, so one test covers both and the flush;
    // unflushed bytes would fail only in the destructor, unseen.
    if (!out.flush()) {
      std::cerr << "registryseeds: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
