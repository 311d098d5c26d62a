#include <gtest/gtest.h>

#include <functional>

#include "Foundation/uDvCommon.h"

namespace {

struct TProbe : TObject {
  explicit TProbe(std::function<void()> aOnDestroy) : fOnDestroy(std::move(aOnDestroy)) {}
  ~TProbe() override { fOnDestroy(); }
  std::function<void()> fOnDestroy;
};

}  // namespace

TEST(FreeObjectAndNil, VariableIsEmptyWhileTheDestructorRuns) {
  TProbe* object = nullptr;
  FreeObjectAndNil(object);  // nothing to do

  const void* seen = &seen;
  object = new TProbe([&] { seen = object; });
  FreeObjectAndNil(object);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(seen, nullptr);

  std::unique_ptr<TProbe> owned;
  FreeObjectAndNil(owned);
  owned = std::make_unique<TProbe>([&] { seen = owned.get(); });
  seen = &seen;
  FreeObjectAndNil(owned);
  EXPECT_FALSE(owned);
  EXPECT_EQ(seen, nullptr);
}

TEST(FreeListWithObjects, DestroysTheFilledItemsThenTheList) {
  struct TProbeList : TList {
    explicit TProbeList(std::function<void()> aOnDestroy) : fOnDestroy(std::move(aOnDestroy)) {}
    ~TProbeList() override { fOnDestroy(); }
    std::function<void()> fOnDestroy;
  };
  std::vector<std::string> events;
  TProbeList* list = nullptr;
  list = new TProbeList([&] { events.push_back(list ? "list, still held" : "list"); });
  list->Add(new TProbe([&] { events.push_back("first"); }));
  list->Add(nullptr);
  list->Add(new TProbe([&] { events.push_back(list ? "second, list still held" : "second"); }));
  FreeListWithObjects(list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "list"}));

  TProbeList* empty = nullptr;
  FreeListWithObjects(empty);
  auto owned = std::make_unique<TList>();
  owned->Add(new TProbe([&] { events.push_back("owned"); }));
  FreeListWithObjects(owned);
  EXPECT_FALSE(owned);
  EXPECT_EQ(events.back(), "owned");
}

TEST(WideCharInSet, BitOfTheCodeUnit) {
  TSysCharSet set{};
  set[8] = 0x02;  // 'A' = 65: bit 1 of byte 8
  set[31] = 0x80;  // 255
  EXPECT_TRUE(WideCharInSet(u'A', set));
  EXPECT_FALSE(WideCharInSet(u'@', set));
  EXPECT_FALSE(WideCharInSet(u'B', set));
  EXPECT_TRUE(WideCharInSet(255, set));
  TSysCharSet full;
  full.fill(0xFF);
  EXPECT_TRUE(WideCharInSet(0, full));
  for (WCHAR c : {WCHAR(256), WCHAR(321), WCHAR(0xFFFF)}) EXPECT_FALSE(WideCharInSet(c, full)) << int(c);
}
