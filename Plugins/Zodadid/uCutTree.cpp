#include "Plugins/Zodadid/uCutTree.h"

#include <deque>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Leaves the places that a list grows by uninitialised: lists that are filled by index.
template <class T>
struct TUninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUninitialisedAllocator<U>;
  };
  template <class U, class... TArgs>
  void construct(U* aPlace, TArgs&&... aArgs) {
    if constexpr (sizeof...(TArgs) == 0)
      ::new (static_cast<void*>(aPlace)) U;
    else
      ::new (static_cast<void*>(aPlace)) U(std::forward<TArgs>(aArgs)...);
  }
};

// A region by its edges. Every region it is divided into lies within Left..Right and
// Bottom..Reach: a horizontal cut is placed at y1, which lies above its lower end when y1 > y2,
// so a piece can reach past Top.
struct TRegion {
  int32_t Left, Right, Bottom, Top, Reach;
};

// Whether aCut can divide aRegion or a region inside it. A vertical cut divides a region that it
// crosses from bottom to top strictly between its sides, a horizontal one a region that it
// crosses from side to side with its lower end strictly between bottom and top.
bool CanLieIn(const TTreeCut& aCut, const TRegion& aRegion) {
  if (aCut.Vertical())
    return aRegion.Left < aCut.X1 && aCut.X1 < aRegion.Right && aRegion.Bottom <= aCut.MinY() &&
           aCut.MaxY() <= aRegion.Reach;
  return aRegion.Left <= aCut.MinX() && aCut.MaxX() <= aRegion.Right && aRegion.Bottom < aCut.MinY() &&
         aCut.MinY() < aRegion.Reach;
}

// Whether aCut divides aRegion itself.
bool Divides(const TTreeCut& aCut, const TRegion& aRegion) {
  if (aCut.Vertical())
    return aCut.MinY() == aRegion.Bottom && aCut.MaxY() == aRegion.Top && aRegion.Left < aCut.X1 &&
           aCut.X1 < aRegion.Right;
  return aCut.MinX() == aRegion.Left && aCut.MaxX() == aRegion.Right && aRegion.Bottom < aCut.MinY() &&
         aCut.MinY() < aRegion.Top;
}

// A horizontal cut whose y1 lies above its lower end.
bool Rises(const TTreeCut& aCut) { return !aCut.Vertical() && aCut.Y1 > aCut.Y2; }

// The highest top of a region between aBottom and aTop and of the regions inside it, through the
// rising cuts (sorted by their lower ends) that can divide them.
int32_t ReachOf(int32_t aBottom, int32_t aTop, const std::vector<TTreeCut>& aRising) {
  int32_t reach = aTop;
  auto cut = std::lower_bound(aRising.begin(), aRising.end(), aBottom,
                              [](const TTreeCut& aCut, int32_t aValue) { return aCut.Y2 < aValue; });
  for (; cut != aRising.end() && cut->Y2 < reach; ++cut) reach = std::max(reach, cut->Y1);
  return reach;
}

using TIndices = std::vector<uint32_t, TUninitialisedAllocator<uint32_t>>;

// The candidates of a region: Begin..End of the whole cut list (List 0) or of one of the walk's
// lists of indices into it.
struct TRange {
  size_t List, Begin, End;
};

class TCutTreeWalk {
 public:
  TCutTreeWalk(TTreeCuts aCuts, const TAppendPiece& aAppendPiece)
      : fCuts(std::move(aCuts)), fAppendPiece(aAppendPiece) {}

  String Build(int32_t aLevel, uint8_t aDirection, const TRegion& aRegion) {
    // Room for two pieces of eight digits per cut: memory that stays unused is never touched.
    String tree;
    tree.reserve(18 * (fCuts.size() + 1));
    Walk(tree, aLevel, aDirection, aRegion, 0, {0, 0, fCuts.size()});
    return tree;
  }

 private:
  // The working lists of the region that is divided at one depth of the walk.
  struct TDepth {
    std::vector<int32_t> Vertical, Horizontal;  // positions of the cuts that divide the region
    std::vector<TRegion> Children;
    std::vector<TRange> Parts;  // the candidates of each child
    std::vector<uint32_t> Homes;
    std::vector<size_t> Next;
    std::vector<TTreeCut> Rising;
    std::vector<size_t> Extended;  // children that reach above their top
  };

  // Deques, so that one added keeps the others in place.
  TDepth& Depth(size_t aDepth) {
    while (fDepths.size() <= aDepth) fDepths.emplace_back();
    return fDepths[aDepth];
  }
  TIndices& List(size_t aList) {
    while (fLists.size() < aList) fLists.emplace_back();
    return fLists[aList - 1];
  }
  uint32_t Index(const TRange& aRange, size_t i) const {
    return aRange.List == 0 ? static_cast<uint32_t>(i) : fLists[aRange.List - 1][i];
  }

  void Walk(String& aTree, int32_t aLevel, uint8_t aDirection, const TRegion& aRegion, size_t aDepth,
            const TRange& aCuts) {
    const int32_t width = Sub32(aRegion.Right, aRegion.Left);
    const int32_t height = Sub32(aRegion.Top, aRegion.Bottom);
    if (width == 0 || height == 0) return;
    TDepth& depth = Depth(aDepth);
    depth.Vertical.clear();
    depth.Horizontal.clear();
    for (size_t i = aCuts.Begin; i < aCuts.End; ++i) {
      const TTreeCut& cut = fCuts[Index(aCuts, i)];
      if (Divides(cut, aRegion)) (cut.Vertical() ? depth.Vertical : depth.Horizontal).push_back(cut.Position());
    }
    const bool vertical = !depth.Vertical.empty() && (aDirection == 1 || depth.Horizontal.empty());
    if (!vertical && depth.Horizontal.empty()) return;

    int32_t level = aLevel;
    if (vertical != (aDirection == 1)) fAppendPiece(aTree, level++, vertical ? height : width);
    std::vector<int32_t>& positions = vertical ? depth.Vertical : depth.Horizontal;
    if (!std::is_sorted(positions.begin(), positions.end())) std::sort(positions.begin(), positions.end());
    depth.Children.clear();
    int32_t previous = vertical ? aRegion.Left : aRegion.Bottom;
    auto addChild = [&](int32_t aNext) {
      depth.Children.push_back(vertical ? TRegion{previous, aNext, aRegion.Bottom, aRegion.Top, aRegion.Reach}
                                        : TRegion{aRegion.Left, aRegion.Right, previous, aNext, aNext});
      previous = aNext;
    };
    for (const int32_t position : positions) addChild(position);
    addChild(vertical ? aRegion.Right : aRegion.Top);
    Distribute(depth, aCuts, vertical);

    for (size_t j = 0; j < depth.Children.size(); ++j) {
      const TRegion child = depth.Children[j];
      fAppendPiece(aTree, level, vertical ? Sub32(child.Right, child.Left) : Sub32(child.Top, child.Bottom));
      // A child without candidates is a leaf.
      if (depth.Parts[j].Begin != depth.Parts[j].End)
        Walk(aTree, level + 1, vertical ? 0 : 1, child, aDepth + 1, depth.Parts[j]);
    }
  }

  // Lists in the next list, child by child, the candidates of aCuts that can lie in each child.
  // Below a vertical split a cut lies in one child at most, its home: the last child that begins
  // at or below it. Below a horizontal split it may also lie in children before its home that
  // reach above their tops.
  void Distribute(TDepth& aDepth, const TRange& aCuts, bool aVertical) {
    const std::vector<int32_t>& positions = aVertical ? aDepth.Vertical : aDepth.Horizontal;
    const std::vector<TRegion>& children = aDepth.Children;
    aDepth.Extended.clear();
    if (!aVertical) FindReaches(aDepth, aCuts);

    // Each cut's home, twice over plus 1 when the cut can lie in it; the list's order keeps a cut
    // mostly at the home of the cut before it.
    std::vector<uint32_t>& homes = aDepth.Homes;
    homes.resize(aCuts.End - aCuts.Begin);
    std::vector<size_t>& next = aDepth.Next;
    next.assign(children.size(), 0);
    size_t home = 0;
    for (size_t i = aCuts.Begin; i < aCuts.End; ++i) {
      const TTreeCut& cut = fCuts[Index(aCuts, i)];
      const int32_t key = aVertical ? cut.MinX() : cut.MinY();
      const bool above = home == 0 || positions[home - 1] <= key;
      if (!above || (home < positions.size() && positions[home] <= key)) {
        if (above && (home + 1 == positions.size() || positions[home + 1] > key))
          ++home;
        else
          home = static_cast<size_t>(std::upper_bound(positions.begin(), positions.end(), key) - positions.begin());
      }
      const bool lies = CanLieIn(cut, children[home]);
      homes[i - aCuts.Begin] = static_cast<uint32_t>(2 * home + (lies ? 1 : 0));
      next[home] += lies ? 1 : 0;
    }
    auto forEachChild = [&](size_t i, auto&& aVisit) {
      const uint32_t stored = homes[i - aCuts.Begin];
      for (const size_t extended : aDepth.Extended)
        if (extended < stored / 2 && CanLieIn(fCuts[Index(aCuts, i)], children[extended])) aVisit(extended);
      if (stored & 1) aVisit(stored / 2);
    };
    if (!aDepth.Extended.empty()) {
      next.assign(children.size(), 0);
      for (size_t i = aCuts.Begin; i < aCuts.End; ++i) forEachChild(i, [&](size_t aChild) { ++next[aChild]; });
    }
    const size_t list = aCuts.List + 1;
    size_t total = 0;
    aDepth.Parts.clear();
    for (size_t& count : next) {
      aDepth.Parts.push_back({list, total, total + count});
      count = std::exchange(total, total + count);
    }
    if (total == 0) return;
    TIndices& indices = List(list);
    indices.resize(total);
    for (size_t i = aCuts.Begin; i < aCuts.End; ++i)
      forEachChild(i, [&](size_t aChild) { indices[next[aChild]++] = Index(aCuts, i); });
  }

  // The reach of each child below a horizontal split, through the rising cuts among aCuts.
  void FindReaches(TDepth& aDepth, const TRange& aCuts) {
    aDepth.Rising.clear();
    for (size_t i = aCuts.Begin; i < aCuts.End; ++i)
      if (Rises(fCuts[Index(aCuts, i)])) aDepth.Rising.push_back(fCuts[Index(aCuts, i)]);
    if (aDepth.Rising.empty()) return;
    std::sort(aDepth.Rising.begin(), aDepth.Rising.end(),
              [](const TTreeCut& a, const TTreeCut& b) { return a.Y2 < b.Y2; });
    for (size_t j = 0; j < aDepth.Children.size(); ++j) {
      TRegion& child = aDepth.Children[j];
      child.Reach = ReachOf(child.Bottom, child.Top, aDepth.Rising);
      if (child.Reach != child.Top) aDepth.Extended.push_back(j);
    }
  }

  const TTreeCuts fCuts;
  const TAppendPiece& fAppendPiece;
  std::deque<TDepth> fDepths;
  std::deque<TIndices> fLists;
};

}  // namespace

String BuildCutTree(TTreeCuts aCuts, const TAppendPiece& aAppendPiece, int32_t aLevel, uint8_t aDirection,
                    int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight) {
  const TRegion area{aX, Add32(aX, aWidth), aY, Add32(aY, aHeight), std::numeric_limits<int32_t>::max()};
  return TCutTreeWalk(std::move(aCuts), aAppendPiece).Build(aLevel, aDirection, area);
}
