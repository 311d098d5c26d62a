#pragma once
// The host's common value types: material kinds and mirroring, and one-byte sets of them.
#include <cstdint>

// A set of enumeration members as a bit mask: bit n stands for the member with ordinal n.
template <class TSet, class... TMembers>
constexpr TSet SetOf(TMembers... aMembers) {
  return static_cast<TSet>((0u | ... | (1u << static_cast<unsigned>(aMembers))));
}

template <class TSet, class TMember>
constexpr bool InSet(TSet aSet, TMember aMember) {
  return static_cast<unsigned>(aMember) < 8 * sizeof(TSet) && ((aSet >> static_cast<unsigned>(aMember)) & 1u) != 0;
}

enum TMaterialKind : uint8_t { mkUnknown = 0, mk1D = 1, mk2D = 2 };
using TMaterialKinds = uint8_t;

enum TMirror : uint8_t { mHorizontal = 0, mVertical = 1 };
using TMirrors = uint8_t;
