/*
 * Checks the containers that hold the readings of one character and the merging of single
 * readings. CRecResult is a short list of at most thirteen variants, best quality first;
 * InsertVariant places an entry, and AddVariant also keeps one entry per code and joins the
 * estimates of both. CRecVariants is an open list that is put in order by Sort and reduced by
 * MergeDuplicates. MergeEstimates fills in the kinds of estimate that a variant lacks, and it
 * needs two variants of one code, with the receiver's quality not the lower one.
 */
#include "Shared/RecTools/RECRESLT.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

using Support::ExpectInternalError;

namespace {

using V = CRecVariant;

V Raster(Corv::i16 code, Corv::i16 quality, Corv::u16 estimate, Corv::u16 variant = 0) {
  V v(code, quality, V::RVF_Raster);
  v.RasterEstimate = estimate;
  v.SetRasterVariant(variant);
  return v;
}

std::vector<int> Codes(const CRecResult& r) {
  std::vector<int> codes;
  for (int i = 0; i < r.GetCount(); ++i) codes.push_back(r[i].Code);
  return codes;
}

std::vector<int> Codes(const CRecVariants& a) {
  std::vector<int> codes;
  for (const V& v : a) codes.push_back(v.Code);
  return codes;
}

constexpr const char* kSource = "RecTools\\RECRESLT";

// A full result with codes 1..13 and qualities 50, 49, ..., 38.
CRecResult FullResult() {
  CRecResult r;
  // EXPECT is used because the function returns a value, and ASSERT works only in functions that
  // return void.
  for (int i = 0; i < 13; ++i) EXPECT_NE(r.InsertVariant(V(static_cast<Corv::i16>(i + 1), static_cast<Corv::i16>(50 - i))), nullptr);
  return r;
}

TEST(RecResult, InsertKeepsAtMostThirteenBestFirst) {
  CRecResult r = FullResult();
  ASSERT_EQ(r.GetCount(), 13);

  // Equal to or lower than the last: nothing changes.
  EXPECT_EQ(r.InsertVariant(V(100, 38)), nullptr);
  EXPECT_EQ(r.InsertVariant(V(101, 0)), nullptr);
  EXPECT_EQ(Codes(r), Codes(FullResult()));

  // Better than the last: the last one drops out.
  V* inserted = r.InsertVariant(V(102, 39));
  ASSERT_NE(inserted, nullptr);
  // The pointer leads into the result's own storage, so a later insertion can put another entry
  // under it. After code 103 goes in below, the same place holds code 12.
  EXPECT_EQ(inserted, &r[13 - 1]);
  // Code 12 also has quality 39 and came first, so the new entry goes behind it into the last
  // place.
  EXPECT_EQ(r[12].Code, 102);
  EXPECT_EQ(r.FindVariant(13), nullptr);

  // Better than all: goes first, the rest moves down.
  r.InsertVariant(V(103, 55));
  EXPECT_EQ(r.GetCount(), 13);
  EXPECT_EQ(r[0].Code, 103);
  EXPECT_EQ(r[1].Code, 1);
  EXPECT_EQ(r[12].Code, 12);
}

TEST(RecResult, EqualQualityGoesAfterEqualOnes) {
  CRecResult r;
  r.InsertVariant(V(1, 40));
  r.InsertVariant(V(2, 30));
  r.InsertVariant(V(3, 40));
  r.InsertVariant(V(4, 40));
  r.InsertVariant(V(5, 50));
  EXPECT_EQ(Codes(r), (std::vector<int>{5, 1, 3, 4, 2}));
}

TEST(RecResult, AddVariantKeepsOnePerGrapheme) {
  CRecResult r;
  r.AddVariant(Raster(7, 30, 100, 5));
  r.AddVariant(V(8, 40));

  // Same code, equal quality: unchanged, not even merged.
  V contour(7, 30, V::RVF_Contour);
  contour.ContourEstimate = 20;
  r.AddVariant(contour);
  EXPECT_EQ(Codes(r), (std::vector<int>{8, 7}));
  EXPECT_EQ(r.FindVariant(7)->Flags, V::RVF_Raster);

  // Same code, lower quality: unchanged.
  r.AddVariant(V(7, 10));
  EXPECT_EQ(r.FindVariant(7)->Quality, 30);

  // Same code, higher quality: moves to its place and keeps the old raster estimate.
  contour.Quality = 45;
  // The entry with the higher quality wins, and the estimates of the old one are merged into it
  // before it is placed. With 45 it now stands ahead of code 8 at 40.
  r.AddVariant(contour);
  ASSERT_EQ(Codes(r), (std::vector<int>{7, 8}));
  EXPECT_EQ(r[0].Quality, 45);
  EXPECT_EQ(r[0].Flags, V::RVF_Contour | V::RVF_Raster);
  EXPECT_EQ(r[0].ContourEstimate, 20);
  EXPECT_EQ(r[0].RasterEstimate, 100);
  EXPECT_EQ(r[0].GetRasterVariant(), 5);
}

TEST(RecResult, AddVariantIntoFullResult) {
  CRecResult r = FullResult();
  // Code 13 is last; raising it frees its own place first.
  r.AddVariant(V(13, 45));
  EXPECT_EQ(r.GetCount(), 13);
  EXPECT_EQ(Codes(r), (std::vector<int>{1, 2, 3, 4, 5, 6, 13, 7, 8, 9, 10, 11, 12}));
}

TEST(RecResult, FindAndCopyFrom) {
  CRecResult empty;
  EXPECT_EQ(empty.FindVariant(0), nullptr);

  CRecVariants a;
  for (int i = 0; i < 20; ++i) a.Add(V(static_cast<Corv::i16>(i % 15), static_cast<Corv::i16>(i)));
  CRecResult r;
  r.CopyFrom(a);
  ASSERT_EQ(r.GetCount(), 13);
  // CopyFrom takes the first thirteen entries in the order given. It does not sort, so the
  // qualities rise from 0 to 12 here and the better ones at the end are left out.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(r[i].Quality, i);
  EXPECT_EQ(r.FindVariant(3)->Quality, 3);

  CRecVariants few;
  few.Add(V(4, 1));
  r.CopyFrom(few);
  EXPECT_EQ(r.GetCount(), 1);
}

TEST(RecVariant, MergeEstimatesOfEqualQuality) {
  // Both exactly raster-only: the lower raster estimate and its variant are taken.
  V a = Raster(5, 30, 90, 1);
  // A lower raster estimate is the better one, and its variant number has to come with it, since
  // an estimate belongs to the pattern that gave it.
  a.MergeEstimates(Raster(5, 30, 60, 2));
  EXPECT_EQ(a.RasterEstimate, 60);
  EXPECT_EQ(a.GetRasterVariant(), 2);

  // Flags 16 and 18 (one added by a rule): the raster estimates are not compared.
  V b = Raster(5, 30, 90, 1);
  V ruled = Raster(5, 30, 60, 2);
  ruled.Flags |= V::RVF_ByRule;
  b.MergeEstimates(ruled);
  EXPECT_EQ(b.RasterEstimate, 90);
  EXPECT_EQ(b.GetRasterVariant(), 1);
  EXPECT_EQ(b.Flags, V::RVF_Raster);
}

TEST(RecVariant, MergeTakesMissingKinds) {
  V mine(9, 40, V::RVF_Contour);
  mine.ContourEstimate = 11;
  mine.SetBarMark(1);
  mine.SetFirstHighlightLevel(3);
  mine.SetSecondHighlightLevel(2);
  mine.SetStructMark(1);
  mine.StyleIndex = 4;

  V other(9, 20, V::RVF_Contour | V::RVF_Vector | V::RVF_Segmented | V::RVF_Combined | V::RVF_Struct | V::RVF_Raster);
  other.ContourEstimate = 1;
  other.VectorEstimate = 12;
  other.VectorVariant = 13;
  other.SegmentedEstimate = 14;
  other.SegmentedVariant = 15;
  other.CombinedEstimate = 16;
  other.RasterEstimate = 17;
  // With the other groups filled with ones, copying the whole word would show: the second
  // highlight level of mine is 2, which is not all ones. The struct bits are set after this
  // assignment, which would otherwise overwrite them.
  other.Mark = 0xFFFFFFFFu & ~0xC0000000u; // every group set
  other.SetRasterVariant(18);
  other.SetStructBits(2);
  other.StructWeight = 77;
  other.StructPattern = 3;
  other.StructCutOffQuality = 512;
  other.StructExtent[0] = -5;
  other.StructExtent[3] = 99;
  other.StyleIndex = 8;

  mine.MergeEstimates(other);
  EXPECT_EQ(mine.Flags, other.Flags);
  EXPECT_EQ(mine.ContourEstimate, 11); // its own, since it had one
  EXPECT_EQ(mine.VectorEstimate, 12);
  EXPECT_EQ(mine.VectorVariant, 13);
  EXPECT_EQ(mine.SegmentedEstimate, 14);
  EXPECT_EQ(mine.SegmentedVariant, 15);
  EXPECT_EQ(mine.CombinedEstimate, 16);
  EXPECT_EQ(mine.RasterEstimate, 17);
  EXPECT_EQ(mine.GetRasterVariant(), 18);
  EXPECT_EQ(mine.StructWeight, 77);
  EXPECT_EQ(mine.StructPattern, 3);
  EXPECT_EQ(mine.StructCutOffQuality, 512);
  EXPECT_EQ(mine.StructExtent[0], -5);
  EXPECT_EQ(mine.StructExtent[3], 99);
  // Only the structural bits of the mark word come along.
  EXPECT_EQ(mine.GetStructBits(), 2u);
  EXPECT_EQ(mine.GetBarMark(), 1u);
  EXPECT_EQ(mine.GetFirstHighlightLevel(), 3u);
  EXPECT_EQ(mine.GetSecondHighlightLevel(), 2u);
  EXPECT_EQ(mine.GetStructMark(), 1u);
  EXPECT_EQ(mine.Quality, 40);
  EXPECT_EQ(mine.StyleIndex, 4);
}

TEST(RecVariant, MergePreconditions) {
  // The receiver must have at least the quality of the other variant, and both must have the same
  // code. The checks run in this order, each with its own place in the source.
  ExpectInternalError([] { V(1, 10).MergeEstimates(V(1, 11)); }, kSource, 99);
  ExpectInternalError([] { V(1, 10).MergeEstimates(V(2, 10)); }, kSource, 100);
}

TEST(RecVariants, SortOrder) {
  CRecVariants a;
  V structLow(1, 40, V::RVF_Struct | V::RVF_Raster);
  structLow.StructWeight = 10;
  structLow.RasterEstimate = 0;
  V structHigh(2, 40, V::RVF_Struct | V::RVF_Raster);
  structHigh.StructWeight = 90;
  structHigh.RasterEstimate = 200;
  V rasterOnly = Raster(3, 30, 5);
  V contourOnly(4, 30, V::RVF_Contour);
  contourOnly.ContourEstimate = 1;
  V contourAndRasterWorse(5, 20, V::RVF_Contour | V::RVF_Raster);
  contourAndRasterWorse.ContourEstimate = 50;
  contourAndRasterWorse.RasterEstimate = 0;
  V contourAndRasterBetter(6, 20, V::RVF_Contour | V::RVF_Raster);
  contourAndRasterBetter.ContourEstimate = 40;
  contourAndRasterBetter.RasterEstimate = 200;
  V tieA = Raster(7, 10, 33);
  V tieB = Raster(8, 10, 33);
  // Quality comes first, so code 9 with 50 leads. At 40, struct weight 90 beats 10 in spite of the
  // raster estimates 200 and 0. At 20 the lower contour estimate, 40 against 50, puts code 6 ahead
  // of 5. Codes 3 and 4 share no kind of estimate and keep their input order, as do 7 and 8 with
  // equal ones.
  for (const V& v : {tieA, contourAndRasterWorse, rasterOnly, structLow, contourOnly, tieB,
                     contourAndRasterBetter, structHigh, V(9, 50)})
    a.Add(v);
  a.Sort();
  // Struct weight decides first, contour before raster, no common kind or a
  // tie keeps the input order.
  EXPECT_EQ(Codes(a), (std::vector<int>{9, 2, 1, 3, 4, 6, 5, 7, 8}));
}

TEST(RecVariants, SortManyRecordsIsStable) {
  CRecVariants a;
  for (int i = 0; i < 250; ++i) {
    // Five qualities spread over 250 records give groups of 50 equal ones, with codes rising in
    // input order. A short list would not do, since an unstable sort may keep the order there by
    // chance.
    V v(static_cast<Corv::i16>(i), static_cast<Corv::i16>((i * 7) % 5));
    a.Add(v);
  }
  a.Sort();
  ASSERT_EQ(a.GetSize(), 250);
  for (int i = 1; i < 250; ++i) {
    ASSERT_GE(a[i - 1].Quality, a[i].Quality);
    if (a[i - 1].Quality == a[i].Quality) {
      ASSERT_LT(a[i - 1].Code, a[i].Code);
    }
  }
}

TEST(RecVariants, MergeDuplicates) {
  CRecVariants a;
  a.Add(Raster(1, 30, 7));
  V bestOfOne(1, 45, V::RVF_Contour);
  bestOfOne.ContourEstimate = 3;
  a.Add(bestOfOne);
  a.Add(V(2, 40));
  V vectorOfOne(1, 20, V::RVF_Vector);
  vectorOfOne.VectorEstimate = 8;
  a.Add(vectorOfOne);
  a.Add(V(3, 10));
  a.Add(V(4, 35));

  CRecVariants all = a;
  // The three entries of code 1 become one with the best quality, 45, and the estimates of all
  // three. Code 3 falls below the limit of 15, and the rest comes out best first: 45, 40, 35.
  all.MergeDuplicates(15);
  ASSERT_EQ(Codes(all), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(all[0].Quality, 45);
  EXPECT_EQ(all[0].Flags, V::RVF_Contour | V::RVF_Raster | V::RVF_Vector);
  EXPECT_EQ(all[0].RasterEstimate, 7);
  EXPECT_EQ(all[0].VectorEstimate, 8);

  CRecVariants none = a;
  // 56 is above the best quality, 45, so nothing stays.
  none.MergeDuplicates(56);
  EXPECT_EQ(none.GetSize(), 0);
}

} // namespace
