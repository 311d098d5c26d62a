#pragma once
// The input of fuzz_registry: a registry database as a user could have edited it by hand, in
// bytes that any bytes decode to (what runs short reads as zeros) and that Encode writes for the
// seeds.
//   database: flags (bits 0-1 the text encoding: UTF-8, UTF-16le, UTF-16be, UTF-8; bit 2 tables
//             without their UNIQUE and NOT NULL constraints), then records to the end: an even tag
//             for a key, an odd one for a value
//   key:      path, folded path
//   value:    key (an index of the keys; beyond them, an id that no key has), name, folded name,
//             type, data
//   text:     length byte (bits 0-6 the bytes; bit 7: UTF-16LE, bound as such), its bytes
//   folded:   0: as the registry folds the text it has stored; else a text follows
//   item:     kind (modulo 6): blob (a text's bytes), text, integer (8 bytes), real (8 bytes),
//             null, zero blob (2 bytes: 16-byte units)
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

struct TFuzzText {
  bool Wide = false;
  std::string Bytes;
};

struct TFuzzItem {
  enum TKind : uint8_t { Blob, Text, Integer, Real, Null, ZeroBlob };
  static constexpr uint8_t kKinds = 6;
  TKind Kind = Null;
  TFuzzText Bytes;      // of a blob or text
  uint64_t Number = 0;  // an integer, a real's bits, a zero blob's units
};

struct TFuzzKey {
  TFuzzText Path;
  std::optional<TFuzzText> Folded;  // none: as the registry folds
};

struct TFuzzValue {
  uint8_t Key = 0;
  TFuzzText Name;
  std::optional<TFuzzText> Folded;
  TFuzzItem Type;
  TFuzzItem Data;
};

struct TFuzzDatabase {
  static constexpr const char* kEncodings[] = {"UTF-8", "UTF-16le", "UTF-16be", "UTF-8"};
  uint8_t Encoding = 0;
  bool Loose = false;
  std::vector<TFuzzKey> Keys;
  std::vector<TFuzzValue> Values;
};

class TFuzzReader {
 public:
  TFuzzReader(const uint8_t* aData, size_t aSize) : fData(aData), fLeft(aSize) {}

  bool AtEnd() const { return fLeft == 0; }
  uint8_t Byte() {
    if (fLeft == 0) return 0;
    --fLeft;
    return *fData++;
  }
  uint64_t Number(int aBytes) {
    uint64_t number = 0;
    for (int i = 0; i < aBytes; ++i) number |= uint64_t{Byte()} << (8 * i);
    return number;
  }
  TFuzzText Text() {
    const uint8_t length = Byte();
    TFuzzText text{(length & 0x80) != 0, {}};
    size_t size = length & 0x7F;
    if (text.Wide) size &= ~size_t{1};
    for (size_t i = 0; i < size; ++i) text.Bytes += static_cast<char>(Byte());
    return text;
  }
  std::optional<TFuzzText> Folded() {
    if (Byte() == 0) return std::nullopt;
    return Text();
  }
  TFuzzItem Item() {
    TFuzzItem item;
    item.Kind = static_cast<TFuzzItem::TKind>(Byte() % TFuzzItem::kKinds);
    switch (item.Kind) {
      case TFuzzItem::Blob:
      case TFuzzItem::Text: item.Bytes = Text(); break;
      case TFuzzItem::Integer:
      case TFuzzItem::Real: item.Number = Number(8); break;
      case TFuzzItem::ZeroBlob: item.Number = Number(2); break;
      case TFuzzItem::Null: break;
    }
    return item;
  }

 private:
  const uint8_t* fData;
  size_t fLeft;
};

inline TFuzzDatabase DecodeFuzzDatabase(const uint8_t* aData, size_t aSize) {
  TFuzzReader in(aData, aSize);
  TFuzzDatabase database;
  const uint8_t flags = in.Byte();
  database.Encoding = flags & 3;
  database.Loose = (flags & 4) != 0;
  while (!in.AtEnd()) {
    if (in.Byte() % 2 == 0) {
      TFuzzKey key;
      key.Path = in.Text();
      key.Folded = in.Folded();
      database.Keys.push_back(std::move(key));
    } else {
      TFuzzValue value;
      value.Key = in.Byte();
      value.Name = in.Text();
      value.Folded = in.Folded();
      value.Type = in.Item();
      value.Data = in.Item();
      database.Values.push_back(std::move(value));
    }
  }
  return database;
}

class TFuzzWriter {
 public:
  void Byte(uint8_t aByte) { fBytes += static_cast<char>(aByte); }
  void Number(uint64_t aNumber, int aBytes) {
    for (int i = 0; i < aBytes; ++i) Byte(static_cast<uint8_t>(aNumber >> (8 * i)));
  }
  void Text(const TFuzzText& aText) {
    Byte(static_cast<uint8_t>(aText.Bytes.size() | (aText.Wide ? 0x80 : 0)));
    fBytes += aText.Bytes;
  }
  void Folded(const std::optional<TFuzzText>& aFolded) {
    Byte(aFolded ? 1 : 0);
    if (aFolded) Text(*aFolded);
  }
  void Item(const TFuzzItem& aItem) {
    Byte(aItem.Kind);
    switch (aItem.Kind) {
      case TFuzzItem::Blob:
      case TFuzzItem::Text: Text(aItem.Bytes); break;
      case TFuzzItem::Integer:
      case TFuzzItem::Real: Number(aItem.Number, 8); break;
      case TFuzzItem::ZeroBlob: Number(aItem.Number, 2); break;
      case TFuzzItem::Null: break;
    }
  }
  const std::string& Bytes() const { return fBytes; }

 private:
  std::string fBytes;
};

// The bytes that decode to aDatabase; texts are at most 127 bytes, wide ones of even length.
inline std::string EncodeFuzzDatabase(const TFuzzDatabase& aDatabase) {
  TFuzzWriter out;
  out.Byte(static_cast<uint8_t>(aDatabase.Encoding | (aDatabase.Loose ? 4 : 0)));
  for (const TFuzzKey& key : aDatabase.Keys) {
    out.Byte(0);
    out.Text(key.Path);
    out.Folded(key.Folded);
  }
  for (const TFuzzValue& value : aDatabase.Values) {
    out.Byte(1);
    out.Byte(value.Key);
    out.Text(value.Name);
    out.Folded(value.Folded);
    out.Item(value.Type);
    out.Item(value.Data);
  }
  return out.Bytes();
}
