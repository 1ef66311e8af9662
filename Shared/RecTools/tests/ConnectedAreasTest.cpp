#include "Shared/RecTools/ConnectedAreas.h"

#include "support/AreaReference.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Support::AreaStats;
using Support::DenseBitmap;

AreaStats StatsOf(const CConnectedArea& a) {
  return {a.rect.left, a.rect.top, a.rect.right, a.rect.bottom, a.pixelCount, a.runCount, a.contactLength};
}

// The live areas of an image, in the root's order.
std::vector<AreaStats> Extract(const CRLEImage& image, int width = -1) {
  Corv::CTree<CConnectedArea> root;
  CConnectedAreasExtractor extractor(root, width < 0 ? image.GetWidth() : width);
  extractor.Extract(image);
  std::vector<AreaStats> areas;
  for (CConnectedArea* a : root.Children()) {
    EXPECT_EQ(a->mergedInto, nullptr);
    areas.push_back(StatsOf(*a));
  }
  EXPECT_EQ(extractor.GetCount(), static_cast<int>(areas.size()));
  return areas;
}

std::vector<AreaStats> Extract(const std::vector<std::string>& picture) {
  return Extract(Support::MakeImageFromText(picture));
}

} // namespace

TEST(ConnectedAreas, SmallPictures) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    std::vector<AreaStats> areas; // in the root's order
  };
  const Case cases[] = {
      {"no black", {"....", "...."}, {}},
      {"diagonal touch", {"##..", "..##"}, {{0, 0, 4, 2, 4, 2, 0}}},
      {"anti-diagonal touch", {"..##", "##.."}, {{0, 0, 4, 2, 4, 2, 0}}},
      {"a gap of one column", {"#...", "..#."}, {{0, 0, 1, 1, 1, 1, 0}, {2, 1, 3, 2, 1, 1, 0}}},
      {"V: two arms meet below",
       {"#....#", "#....#", ".#..#.", "..##.."},
       {{0, 0, 6, 4, 8, 7, 2}}},
      // A joins C through the run of row 2, whose leftmost contact is C: C
      // survives at its own place, after B; A leaves the root.
      {"survivor keeps its place",
       {"....##..#", "##..#....", ".####...."},
       {{8, 0, 9, 1, 1, 1, 0}, {0, 0, 6, 3, 9, 4, 3}}},
      // Three arms joined by one run: both later arms fold into the first.
      {"three arms", {"#.#.#", "#####"}, {{0, 0, 5, 2, 8, 4, 3}}},
      // The arms of a W meet in two rows: a merge of an area already merged.
      {"W", {"#...#...#", ".#.#.#.#.", "..#...#..", "..#####.."},
       {{0, 0, 9, 4, 14, 10, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Extract(c.picture), c.areas);
  }
}

TEST(ConnectedAreas, AbsorbAddsEveryCounter) {
  CConnectedArea a, b;
  a.AddRun(2, 5, 3, 1);
  b.AddRun(7, 9, 6, 2);
  b.AddRun(7, 8, 7);
  a.Absorb(b);
  EXPECT_EQ(StatsOf(a), (AreaStats{2, 3, 9, 8, 6, 3, 3}));
  EXPECT_EQ(StatsOf(b), (AreaStats{7, 6, 9, 8, 3, 2, 2}));
  CConnectedArea empty;
  EXPECT_EQ(empty.rect, (Corv::CRect{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF - 1, -0x7FFFFFFF - 1}));
}

TEST(ConnectedAreas, NullImageIsInternalError) {
  Corv::CTree<CConnectedArea> root;
  CConnectedAreasExtractor extractor(root, 10);
  Support::ExpectInternalError([&] { extractor.Extract(CRLEImage()); }, "CorvelKit/inc/Object", 624);
}

// Random images, narrow and wide (the wide ones leave the inline lists), and
// line-like pictures against the flood fill.
TEST(ConnectedAreas, MatchFloodFillOnRandomImages) {
  std::mt19937 rng(1402);
  for (int i = 0; i < 300; ++i) {
    const int width = 1 + static_cast<int>(rng() % (i % 3 == 0 ? 300 : 60));
    const int height = 1 + static_cast<int>(rng() % 40);
    DenseBitmap bitmap = i % 5 == 4 ? Support::LineBitmap(rng, width, height)
                                    : Support::RandomBitmap(rng, width, height, 1 + i % 4);
    SCOPED_TRACE(bitmap.ToText());
    std::vector<AreaStats> got = Extract(bitmap.ToImage(), i % 7 == 0 ? 1 : width);
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got, Support::FloodFillAreas(bitmap).Sorted());
  }
}

namespace {

// An area type of a derived extractor, and a record of every run's area as
// the row hook saw it.
struct CTaggedArea : CConnectedArea {
  int tag = 7;
};
class CRecordingExtractor : public CConnectedAreasExtractor {
public:
  using CConnectedAreasExtractor::CConnectedAreasExtractor;
  struct Run {
    int y, start;
    CConnectedArea* area;
  };
  std::vector<Run> runs;

protected:
  CConnectedArea* CreateArea() override { return new CTaggedArea(); }
  void RowLinked(Corv::i32 y, const CRunLink* links, Corv::i32 count) override {
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(links[i].Area->mergedInto, nullptr) << "links name live areas";
      runs.push_back({y, links[i].Start, links[i].Area});
    }
  }
};

} // namespace

// After extraction every run's area leads through its merged-into links to the
// live area of its component: one live area per flood-fill label.
TEST(ConnectedAreas, RunsLeadToTheLiveAreaOfTheirComponent) {
  std::mt19937 rng(77);
  for (int i = 0; i < 60; ++i) {
    const int width = 1 + static_cast<int>(rng() % 90);
    const int height = 1 + static_cast<int>(rng() % 30);
    DenseBitmap bitmap = Support::RandomBitmap(rng, width, height, 2);
    Support::AreaReference ref = Support::FloodFillAreas(bitmap);
    Corv::CTree<CConnectedArea> root;
    CRecordingExtractor extractor(root, width);
    extractor.Extract(bitmap.ToImage());
    std::map<int, CConnectedArea*> byLabel;
    for (const auto& run : extractor.runs) {
      CConnectedArea* live = run.area->LiveArea();
      ASSERT_EQ(live->GetParentNode(), &root);
      EXPECT_EQ(static_cast<CTaggedArea*>(live)->tag, 7);
      auto [it, fresh] = byLabel.emplace(ref.Label(run.start, run.y, width), live);
      EXPECT_EQ(it->second, live);
      if (run.area != live) {
        EXPECT_EQ(run.area->mergedInto, live) << "links resolved to live areas";
      }
    }
    EXPECT_EQ(byLabel.size(), ref.areas.size());
  }
}
