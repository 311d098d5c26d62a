#include "Plugins/Zodadid/uCutTree.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

TTreeCut::TTreeCut(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2)
    : MinX(std::min(aX1, aX2)),
      MaxX(std::max(aX1, aX2)),
      MinY(std::min(aY1, aY2)),
      MaxY(std::max(aY1, aY2)),
      Position(aX1 == aX2 ? aX1 : aY1),
      Vertical(aX1 == aX2) {}

namespace {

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
  if (aCut.Vertical)
    return aRegion.Left < aCut.Position && aCut.Position < aRegion.Right && aRegion.Bottom <= aCut.MinY &&
           aCut.MaxY <= aRegion.Reach;
  return aRegion.Left <= aCut.MinX && aCut.MaxX <= aRegion.Right && aRegion.Bottom < aCut.MinY &&
         aCut.MinY < aRegion.Reach;
}

// Whether aCut divides aRegion itself.
bool Divides(const TTreeCut& aCut, const TRegion& aRegion) {
  if (aCut.Vertical)
    return aCut.MinY == aRegion.Bottom && aCut.MaxY == aRegion.Top && aRegion.Left < aCut.Position &&
           aCut.Position < aRegion.Right;
  return aCut.MinX == aRegion.Left && aCut.MaxX == aRegion.Right && aRegion.Bottom < aCut.MinY &&
         aCut.MinY < aRegion.Top;
}

// The highest top of a region between aBottom and aTop and of the regions inside it, through the
// rising cuts (sorted by MinY) that can divide them.
int32_t ReachOf(int32_t aBottom, int32_t aTop, const std::vector<TTreeCut>& aRising) {
  int32_t reach = aTop;
  auto cut = std::lower_bound(aRising.begin(), aRising.end(), aBottom,
                              [](const TTreeCut& aCut, int32_t aValue) { return aCut.MinY < aValue; });
  for (; cut != aRising.end() && cut->MinY < reach; ++cut) reach = std::max(reach, cut->Position);
  return reach;
}

class TCutTreeWalk {
 public:
  explicit TCutTreeWalk(const TAppendPiece& aAppendPiece) : fAppendPiece(aAppendPiece) {}

  String Build(std::vector<TTreeCut> aCuts, int32_t aLevel, uint8_t aDirection, const TRegion& aRegion) {
    std::erase_if(aCuts, [&](const TTreeCut& aCut) { return !CanLieIn(aCut, aRegion); });
    Depth(0).Candidates = std::move(aCuts);
    String tree;
    Walk(tree, aLevel, aDirection, aRegion, 0, 0, Depth(0).Candidates.size());
    return tree;
  }

 private:
  // One depth of the walk: the candidates of every child of the region divided one depth up,
  // child by child, and the working lists of the region divided at this depth.
  struct TDepth {
    std::vector<TTreeCut> Candidates;
    std::vector<int32_t> Vertical, Horizontal;  // positions of the cuts that divide the region
    std::vector<TRegion> Children;
    std::vector<size_t> Ends;   // where each child's candidates end in the next depth's list
    std::vector<size_t> Homes;  // for each candidate the last child that begins at or below it
    std::vector<TTreeCut> Rising;
    std::vector<size_t> Extended;  // children that reach above their top
  };

  // A deque, so that a depth added keeps the others in place.
  TDepth& Depth(size_t aDepth) {
    while (fDepths.size() <= aDepth) fDepths.emplace_back();
    return fDepths[aDepth];
  }

  void Walk(String& aTree, int32_t aLevel, uint8_t aDirection, const TRegion& aRegion, size_t aDepth, size_t aBegin,
            size_t aEnd) {
    const int32_t width = Sub32(aRegion.Right, aRegion.Left);
    const int32_t height = Sub32(aRegion.Top, aRegion.Bottom);
    if (width == 0 || height == 0) return;
    TDepth& depth = Depth(aDepth);
    depth.Vertical.clear();
    depth.Horizontal.clear();
    for (size_t i = aBegin; i < aEnd; ++i) {
      const TTreeCut& cut = depth.Candidates[i];
      if (Divides(cut, aRegion)) (cut.Vertical ? depth.Vertical : depth.Horizontal).push_back(cut.Position);
    }
    const bool vertical = !depth.Vertical.empty() && (aDirection == 1 || depth.Horizontal.empty());
    if (!vertical && depth.Horizontal.empty()) return;

    int32_t level = aLevel;
    if (vertical != (aDirection == 1)) fAppendPiece(aTree, level++, vertical ? height : width);
    std::vector<int32_t>& positions = vertical ? depth.Vertical : depth.Horizontal;
    std::sort(positions.begin(), positions.end());
    depth.Children.clear();
    int32_t previous = vertical ? aRegion.Left : aRegion.Bottom;
    auto addChild = [&](int32_t aNext) {
      depth.Children.push_back(vertical ? TRegion{previous, aNext, aRegion.Bottom, aRegion.Top, aRegion.Reach}
                                        : TRegion{aRegion.Left, aRegion.Right, previous, aNext, aNext});
      previous = aNext;
    };
    for (const int32_t position : positions) addChild(position);
    addChild(vertical ? aRegion.Right : aRegion.Top);
    Distribute(aDepth, aBegin, aEnd, vertical);

    size_t begin = 0;
    for (size_t j = 0; j < depth.Children.size(); ++j) {
      const TRegion child = depth.Children[j];
      fAppendPiece(aTree, level, vertical ? Sub32(child.Right, child.Left) : Sub32(child.Top, child.Bottom));
      Walk(aTree, level + 1, vertical ? 0 : 1, child, aDepth + 1, begin, depth.Ends[j]);
      begin = depth.Ends[j];
    }
  }

  // Puts the candidates aBegin..aEnd of aDepth that can lie in each child into the next depth's
  // list, child by child. Below a vertical split a cut lies in one child at most; below a
  // horizontal one also in the children before it that reach above their tops.
  void Distribute(size_t aDepth, size_t aBegin, size_t aEnd, bool aVertical) {
    TDepth& depth = Depth(aDepth);
    TDepth& next = Depth(aDepth + 1);
    const std::vector<int32_t>& positions = aVertical ? depth.Vertical : depth.Horizontal;
    std::vector<TRegion>& children = depth.Children;
    depth.Extended.clear();
    if (!aVertical) {
      depth.Rising.clear();
      for (size_t i = aBegin; i < aEnd; ++i) {
        const TTreeCut& cut = depth.Candidates[i];
        if (!cut.Vertical && cut.Position > cut.MinY) depth.Rising.push_back(cut);
      }
      std::sort(depth.Rising.begin(), depth.Rising.end(),
                [](const TTreeCut& a, const TTreeCut& b) { return a.MinY < b.MinY; });
      for (size_t j = 0; j < children.size() && !depth.Rising.empty(); ++j) {
        children[j].Reach = ReachOf(children[j].Bottom, children[j].Top, depth.Rising);
        if (children[j].Reach != children[j].Top) depth.Extended.push_back(j);
      }
    }

    // Counts per child, turned into where each child's part begins, then filled.
    depth.Ends.assign(children.size(), 0);
    depth.Homes.resize(aEnd - aBegin);
    auto forEachChild = [&](size_t aIndex, const TTreeCut& aCut, auto&& aVisit) {
      const size_t home = depth.Homes[aIndex - aBegin];
      for (const size_t extended : depth.Extended)
        if (extended < home && CanLieIn(aCut, children[extended])) aVisit(extended);
      if (CanLieIn(aCut, children[home])) aVisit(home);
    };
    for (size_t i = aBegin; i < aEnd; ++i) {
      const TTreeCut& cut = depth.Candidates[i];
      const int32_t key = aVertical ? (cut.Vertical ? cut.Position : cut.MinX) : cut.MinY;
      depth.Homes[i - aBegin] =
          static_cast<size_t>(std::upper_bound(positions.begin(), positions.end(), key) - positions.begin());
      forEachChild(i, cut, [&](size_t aChild) { ++depth.Ends[aChild]; });
    }
    size_t total = 0;
    for (size_t& end : depth.Ends) total += std::exchange(end, total);
    next.Candidates.resize(total);
    for (size_t i = aBegin; i < aEnd; ++i) {
      const TTreeCut& cut = depth.Candidates[i];
      forEachChild(i, cut, [&](size_t aChild) { next.Candidates[depth.Ends[aChild]++] = cut; });
    }
  }

  const TAppendPiece& fAppendPiece;
  std::deque<TDepth> fDepths;
};

}  // namespace

String BuildCutTree(std::vector<TTreeCut> aCuts, const TAppendPiece& aAppendPiece, int32_t aLevel,
                    uint8_t aDirection, int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight) {
  const TRegion area{aX, Add32(aX, aWidth), aY, Add32(aY, aHeight), std::numeric_limits<int32_t>::max()};
  return TCutTreeWalk(aAppendPiece).Build(std::move(aCuts), aLevel, aDirection, area);
}
