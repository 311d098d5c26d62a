/*
 * Checks a list of untyped pointers: one test edits it step by step and compares the whole
 * content, the other provokes the index errors and reads their messages.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Lists.h"

namespace {

int a, b, c;

std::vector<void*> ItemsOf(const TList& aList) {
  std::vector<void*> items;
  for (int i = 0; i < aList.Count(); ++i) items.push_back(aList.Items(i));
  return items;
}

}  // namespace

TEST(TList, KeepsOrderThroughEdits) {
  TList list;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&c), 1);
  list.Insert(1, &b);
  list.Insert(3, &a);  // at Count: appends
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&a, &b, &c, &a}));
  EXPECT_EQ(list.IndexOf(&a), 0);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
  EXPECT_EQ(list.Remove(&a), 0);  // the first occurrence only
  // The first removal leaves b, c, a, so the remaining a is found at 2; then b and c are left for
  // the exchange to swap.
  EXPECT_EQ(list.Remove(&a), 2);
  EXPECT_EQ(list.Remove(&a), -1);
  list.Exchange(0, 1);
  list.SetItems(0, nullptr);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{nullptr, &b}));
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), &b);
  list.Delete(0);
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&b}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(TList, BadIndexRaisesWithTheIndex) {
  TList list;
  list.Add(&a);
  // Insert takes indexes up to Count, so with one item 1 would pass and 2 is refused. Last on an
  // empty list reports Count - 1, hence -1.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"List index out of bounds (1)", [&] { list.Items(1); }},
      {"List index out of bounds (-1)", [&] { list.SetItems(-1, &a); }},
      {"List index out of bounds (2)", [&] { list.Insert(2, &a); }},
      {"List index out of bounds (-1)", [&] { list.Insert(-1, &a); }},
      {"List index out of bounds (1)", [&] { list.Delete(1); }},
      {"List index out of bounds (5)", [&] { list.Exchange(0, 5); }},
      {"List index out of bounds (-1)", [&] { TList().Last(); }},
      {"List index out of bounds (0)", [&] { TList().First(); }},
  };
  for (const auto& [message, call] : cases) {
    try {
      call();
      ADD_FAILURE() << message;
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  // A refused call must leave the list as it was.
  EXPECT_EQ(ItemsOf(list), (std::vector<void*>{&a}));
}
