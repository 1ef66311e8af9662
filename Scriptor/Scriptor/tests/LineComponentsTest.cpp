/*
 * Checks the extraction of connected components from run-length images against an independent
 * flood fill, on random and hand-drawn shapes. The shared helper walks the run table to tie each
 * component to a flood-fill label, then walks the component list and compares the counters under
 * that label. Further tests mark components as garbage and rebuild the image without them, and
 * count the components held by the module's allocator. Marking has to come between extraction and
 * rebuilding.
 */
#include "Scriptor/Scriptor/LineComponents.h"

#include "Shared/RecTools/InitializerList.h"

#include "support/AreaReference.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using Support::DenseBitmap;

// The reference statistics of a component, with its longest run.
struct CExpected {
  Support::AreaStats stats;
  int maxRun = 0;
};

// Entries keep the order of the reference areas, so a label is also an index here. The longest run
// is taken from the bitmap's stretches, which are half-open: a stretch from 3 to 10 counts 7.
std::vector<CExpected> ExpectedAreas(const DenseBitmap& b, const Support::AreaReference& ref) {
  std::vector<CExpected> out;
  for (const Support::AreaStats& s : ref.areas) out.push_back({s, 0});
  for (int y = 0; y < b.Height(); ++y)
    for (const auto& [s, e] : Support::Stretches(b, y)) {
      int& m = out[static_cast<std::size_t>(ref.Label(s, y, b.Width()))].maxRun;
      m = std::max(m, e - s);
    }
  return out;
}

Support::AreaStats StatsOf(const CConnectedAreaExt& c) {
  return {c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.pixelCount, c.runCount, c.contactLength};
}

// Checks the components and the run table of image against the flood fill.
void CheckAgainstReference(const DenseBitmap& b) {
  const CRLEImage image = b.ToImage();
  CLineComponents components;
  components.Extract(image);
  const Support::AreaReference ref = Support::FloodFillAreas(b);
  const std::vector<CExpected> expected = ExpectedAreas(b, ref);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
  ASSERT_EQ(components.Count(), static_cast<int>(ref.areas.size()));

  // The run table: one entry per image word, each run naming the component
  // of its pixels, one component per reference label.
  const auto& table = components.RunTable();
  ASSERT_EQ(table.GetSize(), image.GetDataLength());
  std::map<const CConnectedAreaExt*, int> labelOf;
  int y = 0;
  const CRLERun* words = image.GetRows();
  for (int i = 0; i < table.GetSize(); ++i) {
    ASSERT_EQ(table[i].Word, RLEWord(words[i]));
    const CRLERun run = RLERunFromWord(table[i].Word);
    if (IsEndOfRow(run)) {
      EXPECT_EQ(table[i].Area, nullptr);
      // The table holds no row numbers, so counting the end-of-row words is what ties a run to its
      // row.
      ++y;
      continue;
    }
    ASSERT_NE(table[i].Area, nullptr);
    const int label = ref.Label(run.Start, y, b.Width());
    // emplace keeps the label of the component's first run, so a later run of the same component
    // under another label fails the comparison.
    auto [it, fresh] = labelOf.emplace(table[i].Area, label);
    EXPECT_EQ(it->second, label) << "run " << i;
  }

  // Centres are not negative, so -1 lets the first component pass. Equal centres are allowed.
  int previousCentre = -1, seen = 0;
  for (const CConnectedAreaExt* c = components.First(); c != nullptr; c = c->NextComponent(), ++seen) {
    const int centre = (c->rect.left + c->rect.right) / 2;
    EXPECT_GE(centre, previousCentre);
    previousCentre = centre;
    // Must come before labelOf[c], which would silently insert label 0 for an unknown component.
    ASSERT_TRUE(labelOf.count(c));
    const CExpected& e = expected[static_cast<std::size_t>(labelOf[c])];
    EXPECT_EQ(StatsOf(*c), e.stats);
    EXPECT_EQ(c->maxRunLength, e.maxRun);
    EXPECT_EQ(c->garbage, 0);
  }
  EXPECT_EQ(seen, components.Count());
}

TEST(LineComponents, MatchTheFloodFillOnRandomImages) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 40);
    // Odd trials use random bitmaps with a last argument of 2 to 6; even ones use line-like images
    // of at least 20 x 10.
    CheckAgainstReference(trial % 2 ? Support::RandomBitmap(rng, w, h, 2 + trial % 5)
                                    : Support::LineBitmap(rng, std::max(w, 20), std::max(h, 10)));
  }
  EXPECT_EQ(LineComponentsInUse(), 0u);
}

TEST(LineComponents, Shapes) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
  } cases[] = {
      {"corner touch", {"##..", "..##"}},
      {"U shape", {"#..#", "#..#", "####", "#..."}},
      {"empty", {"....", "...."}},
      {"wide over narrow", {"#######.", "..#.....", ".....##."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckAgainstReference(DenseBitmap::FromText(c.rows));
  }
  // A wide component and a narrow one inside its span: the narrow one has the
  // smaller centre and comes first.
  CLineComponents components;
  components.Extract(Support::MakeImageFromText({"##########", "..........", ".#........"}));
  ASSERT_EQ(components.Count(), 2);
  // The centres are (1 + 2) / 2 = 1 and (0 + 10) / 2 = 5.
  EXPECT_EQ(components.First()->rect.left, 1);
  // A U: both arms name one component with the summed counters.
  components.Extract(Support::MakeImageFromText({"#..#", "#..#", "####"}));
  ASSERT_EQ(components.Count(), 1);
  // Pixels are 2 + 2 + 4 = 8 and runs 2 + 2 + 1 = 5. Contact is 2 columns between rows 0 and 1 and
  // 2 more between rows 1 and 2, so 4.
  EXPECT_EQ(components.First()->pixelCount, 8);
  EXPECT_EQ(components.First()->runCount, 5);
  EXPECT_EQ(components.First()->contactLength, 4);
}

TEST(LineComponents, RebuildDropsExactlyTheGarbageRuns) {
  std::mt19937 rng(12);
  for (int trial = 0; trial < 20; ++trial) {
    const DenseBitmap b = Support::RandomBitmap(rng, 40, 12, 3);
    const CRLEImage image = b.ToImage();
    CLineComponents components;
    components.Extract(image);
    for (CConnectedAreaExt* c = components.First(); c != nullptr; c = c->NextComponent()) c->garbage = rng() % 2;
    // The input without the runs of the marked components.
    DenseBitmap expected = b;
    int y = 0;
    for (const CLineRunLink& link : components.RunTable()) {
      const CRLERun run = RLERunFromWord(link.Word);
      if (IsEndOfRow(run)) {
        ++y;
        continue;
      }
      // End-of-row entries have a null area, so they must be skipped before this access.
      if (link.Area->garbage)
        for (int x = run.Start; x < run.End; ++x) expected.Set(x, y, false);
    }
    const CRLEImage rebuilt = components.Rebuild();
    EXPECT_TRUE(rebuilt.IsValid());
    // The rebuilt body keeps the source's capacity even when runs have been dropped.
    EXPECT_EQ(rebuilt.GetBody()->Capacity, image.GetBody()->Capacity);
    EXPECT_EQ(DenseBitmap::FromImage(rebuilt), expected) << trial;
  }
  // Nothing marked: the image comes back unchanged.
  const CRLEImage image = Support::MakeImageFromText({"#.#", "...", "###"});
  CLineComponents components;
  components.Extract(image);
  // The blank middle row has to survive as well, since the comparison covers the whole image.
  EXPECT_TRUE(components.Rebuild() == image);
}

TEST(LineComponents, ComponentsComeFromTheModuleAllocator) {
  {
    CLineComponents components;
    components.Extract(Support::MakeImageFromText({"#.#.#"}));
    EXPECT_EQ(LineComponentsInUse(), 3u);
  }
  // Leaving the block destroys the extractor, which must give its three components back.
  EXPECT_EQ(LineComponentsInUse(), 0u);
  // The session list's step at the text-columns priority resets it.
  RegisterLineComponents();
  const CInitializerListEntry* entry = SessionInitializers.FirstPending();
  // The checks suppose that no other initializer is pending in this test program.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Priority(), PRIORITY_TEXT_COLUMNS);
  SessionInitializers.DoInitialization();
  SessionInitializers.DoDeinitialization();
  UnregisterLineComponents();
  EXPECT_EQ(SessionInitializers.FirstPending(), nullptr);
  CLineComponents components;
  // A default-built image has no rows to extract and must raise an error instead of giving zero
  // components.
  Support::ExpectInternalError([&] { components.Extract(CRLEImage()); }, "CorvelKit/inc/Object", 624);
}

} // namespace
