#include "Shared/RecTools/HandprintedGeometryInfo.h"

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Support::InternalErrorOf;
using TError = std::pair<std::string, int>;
constexpr Corv::i32 INF = CGeometryInterval::PLUS_INF;
const std::string Source = "RecTools\\HandprintedGeometryInfo";

TGraphemeCode Code(const char* name) { return GraphemeCodeByName(name); }

// A hand-built character: a solid image of the given size at the line's
// origin with its baseline row and small-letter height, a vector image whose
// strokes' box is strokes, and the line's stroke thickness.
struct CCharacter {
  struct CShape {
    int width, height, baseLine, letterHeight;
    CImageRect strokes;
    Corv::i32 thickness = 1024;
  };
  explicit CCharacter(const CShape& s) {
    Support::DenseBitmap bitmap(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) bitmap.Set(x, y);
    metrics = std::make_unique<CImageWithMetrics>(bitmap.ToImage(), Corv::CRect{0, 0, s.width, s.height},
                                                  s.baseLine, s.letterHeight, 0x7FFFFFFF, -1);
    vector = Support::PolylineImage({{{s.strokes.left, s.strokes.top}, {s.strokes.right, s.strokes.bottom}}});
    vector->CalculateBoundingBox();
    vector->EndEdit();
    holder = std::make_unique<CImagesAndFeaturesHolder>(metrics.get(), vector.get(), s.thickness, false);
  }
  int Penalty(const char* grapheme, bool ignorePosition = false, bool reduced = false) const {
    return GetGeometryPenalty(Code(grapheme), *holder, ignorePosition, reduced);
  }
  std::unique_ptr<CImageWithMetrics> metrics;
  Corv::CPtr<CVectorImage> vector;
  std::unique_ptr<CImagesAndFeaturesHolder> holder;
};

class HandprintedGeometryInfo : public ::testing::Test {
protected:
  static void SetUpTestSuite() { BuildHandprintedGeometryMap(); }
  static void TearDownTestSuite() { FreeHandprintedGeometryMap(); }
};

} // namespace

TEST(GeometryInterval, Penalty) {
  const CGeometryInterval dotHeight = {0, 0, 350, 600};
  EXPECT_EQ(dotHeight.Penalty(0), 0);  // a = b: no ramp below
  EXPECT_EQ(dotHeight.Penalty(-1), 55);
  EXPECT_EQ(dotHeight.Penalty(350), 0);
  EXPECT_EQ(dotHeight.Penalty(475), 13); // 55 x 125^2 / 250^2 = 13.75
  EXPECT_EQ(dotHeight.Penalty(600), 55);
  EXPECT_EQ(dotHeight.Penalty(601), 55);
  const CGeometryInterval aspect = {0, 60, 150, 300};
  EXPECT_EQ(aspect.Penalty(30), 13);
  EXPECT_EQ(aspect.Penalty(59), 0); // 55 / 3600, truncated
  const CGeometryInterval top = {-INF, -INF, 750, 750};
  EXPECT_EQ(top.Penalty(-INF), 0);
  EXPECT_EQ(top.Penalty(750), 0);
  EXPECT_EQ(top.Penalty(751), 55); // the ramp between equal bounds is empty
  const CGeometryInterval all = {-INF, -INF, INF, INF};
  for (Corv::i32 x : {-INF, 0, INF}) EXPECT_EQ(all.Penalty(x), 0) << x;
  EXPECT_FALSE((CGeometryInterval{-INF, 0, 1, 2}.IsValid()));
  EXPECT_FALSE((CGeometryInterval{0, 0, 2, 1}.IsValid()));
  EXPECT_TRUE((CGeometryInterval{-INF, -INF, 1, 1}.IsValid()));
}

TEST_F(HandprintedGeometryInfo, OwnRulesOfDotBulletArabicZeroAndDash) {
  // A 20 x 20 image, 4 pixels thick (S = 500), small letters 40 high; the
  // baseline 14, 20, 26 or 40 rows below its top (P = 10, 25, 39 or 75).
  const CCharacter onLine({20, 20, 14, 40, {0, 0, 20, 20}, 4 * 1024});
  const CCharacter low({20, 20, 20, 40, {0, 0, 20, 20}, 4 * 1024});
  const CCharacter centred({20, 20, 26, 40, {0, 0, 20, 20}, 4 * 1024});
  const CCharacter high({20, 20, 40, 40, {0, 0, 20, 20}, 4 * 1024});
  const CCharacter big({36, 36, 36, 40, {0, 0, 36, 36}, 4 * 1024}); // S = 900
  // Dashes: strokes 40 x 4 above the baseline at 20; strokes 10 x 20.
  const CCharacter flat({40, 20, 20, 40, {0, 10, 40, 14}});
  const CCharacter tall({40, 20, 20, 40, {0, 0, 10, 20}});
  struct Case {
    const char* name;
    const CCharacter& c;
    const char* grapheme;
    int plain, ignoringPosition; // the same with and without reduced
  };
  const Case cases[] = {
      {"dot 5 thicknesses large", onLine, ".", 55, 55},    // S = 500 at d
      {"dot a little above the line", low, ".", 56, 55},   // P = 25: 55 x 10^2 / 60^2
      {"dot high above the line", high, ".", 110, 55},     // P = 75 at d
      {"bullet low", low, "blt", 4, 0},                    // P = 25: 55 x 10^2 / 35^2
      {"bullet centred", centred, "blt", 0, 0},
      {"bullet high", high, "blt", 4, 0},                  // P = 75: 55 x 10^2 / 35^2
      {"arabic_0 small", low, "arabic_0", 0, 0},
      {"arabic_0 large", big, "arabic_0", 24, 24},       // 55 x 200^2 / 300^2
      {"flat dash", flat, "-", 6, 6},                    // P' = 20: 55 x 5^2 / 15^2
      {"tall dash", tall, "-", 110, 110},                // R = 50, HL = 50
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (bool reduced : {false, true}) {
      EXPECT_EQ(k.c.Penalty(k.grapheme, false, reduced), k.plain);
      EXPECT_EQ(k.c.Penalty(k.grapheme, true, reduced), k.ignoringPosition);
    }
  }
}

TEST_F(HandprintedGeometryInfo, RecordTerms) {
  // 40 x 10 image, baseline at its bottom (B = 10), one pixel thick, small
  // letters 40 high.
  auto shape = [](CImageRect strokes, Corv::i32 thickness = 1024) {
    return CCharacter::CShape{40, 10, 10, 40, strokes, thickness};
  };
  // HT 800, HL 20, C 600, A 1000, D -200, W 4000, AR 400.
  const CCharacter bar(shape({0, 0, 40, 8}));
  // HT 200, HL 5, C 300, A 400, D -200, W 4000.
  const CCharacter mark(shape({0, 6, 40, 8}));
  // As bar, 25,000 pixels wide: 102400 x 25000 needs 64 bits.
  const CCharacter wide(shape({0, 0, 25000, 8}));
  // Thickness 0: every measure in thicknesses lies beyond every bound.
  const CCharacter thin(shape({0, 0, 40, 8}, 0));
  struct Case {
    const char* name;
    const CCharacter& c;
    const char* grapheme;
    int plain, reduced, reducedIgnoringPosition;
  };
  const Case cases[] = {
      {"no record", bar, "SPACE", 0, 0, 0},
      {"no record", mark, "SPACE", 0, 0, 0},
      {"underscore: height and top", bar, "_", 110, 27, 0},      // R0 55, R3 55 (27 reduced)
      {"wide underscore", wide, "_", 110, 27, 0},
      {"underscore, thickness 0", thin, "_", 220, 82, 55},       // R0, R2, R3 and R4 at 55
      {"quote: top halved also ignoring position", mark, "'", 220, 192, 192},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.c.Penalty(k.grapheme), k.plain);
    EXPECT_EQ(k.c.Penalty(k.grapheme, true), k.plain);
    EXPECT_EQ(k.c.Penalty(k.grapheme, false, true), k.reduced);
    EXPECT_EQ(k.c.Penalty(k.grapheme, true, true), k.reducedIgnoringPosition);
  }
  // A small-letter height of 0 puts HL beyond every bound too.
  EXPECT_EQ(CCharacter({40, 10, 10, 0, {0, 0, 40, 8}}).Penalty("_"), 165);
  // The dot's size in thicknesses of 0.
  EXPECT_EQ(CCharacter({20, 20, 20, 40, {0, 0, 20, 20}, 0}).Penalty(".", true), 55);
}

TEST_F(HandprintedGeometryInfo, AspectOfStrokesWhenTheImageIsTaller) {
  // "M": aspect interval (10, 25, 200, 400); the image is 10 x 100 (AR 10).
  const CCharacter shortStrokes({10, 100, 100, 50, {0, 70, 10, 100}}); // strokes aspect 32
  const CCharacter fullStrokes({10, 100, 100, 50, {0, 0, 10, 100}});
  EXPECT_EQ(shortStrokes.Penalty("M"), 0);
  EXPECT_EQ(fullStrokes.Penalty("M"), 55);
}

TEST_F(HandprintedGeometryInfo, UnsetThicknessIsTheHoldersError) {
  const CCharacter c({40, 10, 10, 40, {0, 0, 40, 8}, CImagesAndFeaturesHolder::UNKNOWN_STROKE_WIDTH});
  for (const char* g : {"SPACE", ".", "-", "_"}) EXPECT_EQ(InternalErrorOf([&] { c.Penalty(g); }).second, 151) << g;
}

TEST_F(HandprintedGeometryInfo, MapHoldsTheRecordsAndTheAccentRings) {
  int count = 0;
  const CHandprintedGeometryInfo* records = HandprintedGeometryRecords(count);
  ASSERT_EQ(count, 15);
  EXPECT_EQ(&GetHandprintedGeometryInfo(Code("_")), &records[1]);
  EXPECT_EQ(&GetHandprintedGeometryInfo(Code("\xC6")), &records[13]); // Ж
  EXPECT_EQ(&GetHandprintedGeometryInfo(Code("i,")), &records[14]);
  EXPECT_EQ(GetHandprintedGeometryInfo(Code("SPACE")).R[6].a, -INF); // the default record

  const CGridAccentTable& accents = GetGridAccentTable();
  const Corv::u16 a = static_cast<Corv::u16>(Code("A"));
  int ring = 0;
  for (Corv::u16 c = a;; ++ring) {
    EXPECT_EQ(&GetHandprintedGeometryInfo(c), &records[12]) << GraphemeName(c);
    c = accents.GetNext(c);
    if (c == a) break;
  }
  EXPECT_GT(ring, 3) << "accented forms of A";
  // Records without the flag take no accented forms: "I" and "i" keep record
  // 12, whatever their rings hold.
  EXPECT_EQ(&GetHandprintedGeometryInfo(Code("I")), &records[11]);
}

TEST(GeometryMapErrors, OneBadRecordEach) {
  const CGeometryInterval any = {-INF, -INF, INF, INF};
  auto record = [&](const char* text, bool accents = false, CGeometryInterval r6 = {-INF, -INF, INF, INF}) {
    return CHandprintedGeometryInfo{text, accents, {any, any, any, any, any, any, r6}};
  };
  const char* accentedA = GraphemeName(static_cast<TGraphemeCode>(GetGridAccentTable().GetNext(Code("A"))));
  struct Case {
    const char* name;
    std::vector<CHandprintedGeometryInfo> records;
    int mapSize;
    TError error;
  };
  const Case cases[] = {
      {"b > c", {record("A"), record("B", false, {0, 10, 5, 20})}, 3000, {Source, 111}},
      {"a = -inf, b finite", {record("A", false, {-INF, 0, 5, 20})}, 3000, {Source, 111}},
      {"interval checked before the text", {record("bogus", false, {0, 0, 5, 1})}, 3000, {Source, 111}},
      {"unknown name", {record("A bogus")}, 3000, {"RecTools\\GridStr", 61}},
      {"text parsed before codes enter", {record("Z bogus")}, 40, {"RecTools\\GridStr", 61}},
      {"code outside the map", {record("A Z")}, 40, {Source, 116}},
      {"two records", {record("A"), record("B A")}, 3000, {Source, 119}},
      {"twice in one record", {record("B B")}, 3000, {Source, 119}},
      {"an accent ring and a record", {record("A", true), record(accentedA)}, 3000, {Source, 119}},
      {"a record and an accent ring", {record(accentedA), record("A", true)}, 3000, {Source, 119}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeometryMap map(nullptr, c.mapSize);
    EXPECT_EQ(InternalErrorOf([&] {
                FillGeometryMap(map, c.records.data(), static_cast<int>(c.records.size()), GetGridAccentTable());
              }),
              c.error);
  }
}

TEST_F(HandprintedGeometryInfo, ApplyGeometryPenalties) {
  const CCharacter bar({40, 10, 10, 40, {0, 0, 40, 8}});
  CRecVariants alternatives;
  alternatives.Add(CRecVariant(Code("_"), 40));
  alternatives.Add(CRecVariant(Code("_"), 30, CRecVariant::RVF_GeometryPenalty));
  alternatives.Add(CRecVariant(Code("SPACE"), 50, CRecVariant::RVF_Raster));
  ApplyGeometryPenalties(alternatives, *bar.holder, false, false);
  EXPECT_EQ(alternatives[0].Quality, 40 - 110); // 16-bit wrap-around
  EXPECT_EQ(alternatives[1].Quality, 30);       // already applied
  EXPECT_EQ(alternatives[2].Quality, 50);
  EXPECT_EQ(alternatives[2].Flags, CRecVariant::RVF_Raster | CRecVariant::RVF_GeometryPenalty);
  for (const CRecVariant& v : alternatives) EXPECT_TRUE(v.Has(CRecVariant::RVF_GeometryPenalty));
  ApplyGeometryPenalties(alternatives, *bar.holder, false, false); // a second pass changes nothing
  EXPECT_EQ(alternatives[0].Quality, -70);

  CRecVariants none;
  ApplyGeometryPenalties(none, *bar.holder, false, false);
  EXPECT_TRUE(none.IsEmpty());
}
