#include "Shared/RecTools/Vectorizer.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using Support::DenseBitmap;
using Support::StrokeGraph;

struct GlyphCase {
  const char* name;
  std::function<void(DenseBitmap&)> draw;
  int chains, loops;
  std::map<int, int> degrees; // vertex degree -> number of vertices
  std::set<std::pair<int, int>> ends; // free end points
};

const double kPen = 2.5;

std::set<std::pair<int, int>> FreeEnds(const CVectorImage& image) {
  std::set<std::pair<int, int>> ends;
  for (int i = 0; i < image.GetVertexCount(); ++i)
    if (image.GetVertex(i)->Degree() == 1) ends.insert({image.GetVertex(i)->Point.x, image.GetVertex(i)->Point.y});
  return ends;
}

// Thick strokes thin to their skeletons: a thick X and the waist of an 8 keep
// two junctions of degree 3 joined by a short bridge (the vectoriser does not
// contract bridges; the features corrector does). At the flat foot the spur
// handling judges the left spur of the fork no real stroke end and removes
// it before the two spurs could be joined.
const std::vector<GlyphCase>& GlyphCases() {
  static const std::vector<GlyphCase> cases = {
      {"I", [](DenseBitmap& b) { Support::DrawStroke(b, 24, 8, 24, 56, kPen); }, 1, 0, {{1, 2}},
       {{24, 6}, {24, 58}}},
      {"L",
       [](DenseBitmap& b) {
         Support::DrawStroke(b, 12, 8, 12, 56, kPen);
         Support::DrawStroke(b, 12, 56, 38, 56, kPen);
       },
       1, 0, {{1, 2}}, {{12, 6}, {40, 56}}},
      {"T",
       [](DenseBitmap& b) {
         Support::DrawStroke(b, 8, 10, 40, 10, kPen);
         Support::DrawStroke(b, 24, 10, 24, 56, kPen);
       },
       3, 0, {{1, 3}, {3, 1}}, {{6, 10}, {42, 10}, {24, 58}}},
      {"O", [](DenseBitmap& b) { Support::DrawRing(b, 24, 32, 14, 22, kPen); }, 1, 1, {{2, 1}}, {}},
      {"X",
       [](DenseBitmap& b) {
         Support::DrawStroke(b, 8, 8, 40, 56, kPen);
         Support::DrawStroke(b, 40, 8, 8, 56, kPen);
       },
       5, 0, {{1, 4}, {3, 2}}, {{7, 7}, {41, 6}, {7, 58}, {41, 58}}},
      {"8",
       [](DenseBitmap& b) {
         Support::DrawRing(b, 24, 20, 11, 12, kPen);
         Support::DrawRing(b, 24, 45, 13, 13, kPen);
       },
       3, 0, {{3, 2}}, {}},
      {"thick stroke with a forked end",
       [](DenseBitmap& b) {
         // The flat foot thins into a short fork, which becomes one end.
         for (int y = 8; y < 56; ++y)
           for (int x = 24 - (y < 48 ? 4 : 6); x <= 24 + (y < 48 ? 4 : 6); ++x) b.Set(x, y);
       },
       1, 0, {{1, 2}}, {{24, 8}, {27, 52}}},
  };
  return cases;
}

TEST(Vectorizer, SyntheticGlyphs) {
  for (const GlyphCase& g : GlyphCases()) {
    SCOPED_TRACE(g.name);
    DenseBitmap bitmap(48, 64);
    g.draw(bitmap);
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    CVectorizer vectorizer(bitmap.ToImage(), 64, image.get(), true);
    vectorizer.Vectorize();
    EXPECT_FALSE(image->IsEditable());
    const StrokeGraph graph = Support::SummarizeStrokes(*image);
    EXPECT_EQ(graph.chains, g.chains) << graph.ToString();
    EXPECT_EQ(graph.loops, g.loops) << graph.ToString();
    EXPECT_EQ(graph.degrees, g.degrees) << graph.ToString();
    EXPECT_EQ(FreeEnds(*image), g.ends) << graph.ToString();
    // Every end of every chain meets a vertex at its point.
    for (int i = 0; i < image->GetChainCount(); ++i)
      for (int end : {0, 1}) {
        const CChain* c = image->GetChain(i);
        ASSERT_NE(c->GetVertex(end), nullptr);
        EXPECT_EQ(c->GetVertex(end)->Point, *c->GetEndPoint(end));
      }
    EXPECT_EQ(VectorizerWorkStack().BytesInUse(), 0u);
  }
}

TEST(Vectorizer, PenWidthFollowsTheStroke) {
  DenseBitmap thin(48, 64), thick(48, 64);
  Support::DrawStroke(thin, 24, 8, 24, 56, 1.5);
  Support::DrawStroke(thick, 24, 8, 24, 56, 5.5);
  auto penOf = [](const DenseBitmap& b) {
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    CVectorizer v(b.ToImage(), 64, image.get(), true);
    v.Vectorize();
    return v.GetPenWidth();
  };
  EXPECT_LT(penOf(thin), penOf(thick));
}

TEST(Vectorizer, WhiteImageAndFirstStageOnly) {
  {
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    CVectorizer v(Support::MakeImage(20, std::vector<Support::RunList>(20)), 20, image.get(), true);
    v.Vectorize();
    EXPECT_EQ(image->GetChainCount(), 0);
    EXPECT_EQ(image->GetStoredPointCount(), 0);
    EXPECT_EQ(CVectorImage::SharedBlockUsedSize(), 0);
  }
  // Stage 1 only: the out image is the filtered image, the target stays empty.
  DenseBitmap b(30, 30);
  Support::DrawStroke(b, 5, 5, 25, 25, 3);
  b.Set(1, 28); // a speck the filter drops
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  CVectorizer v(b.ToImage(), 30, image.get(), false);
  v.SetStageCount(1);
  CRLEImage out;
  v.Vectorize(&out);
  EXPECT_TRUE(image->IsEditable());
  EXPECT_EQ(image->GetChainCount(), 0);
  const DenseBitmap filtered = DenseBitmap::FromImage(out, 30, 30);
  EXPECT_FALSE(filtered.Get(1, 28));
  EXPECT_TRUE(filtered.Get(15, 15));
  EXPECT_EQ(out.GetBody()->RefCount, 1);
}

TEST(Vectorizer, OnePixelVerticalStrokeIsOneSegment) {
  for (int height : {5, 60, 300}) {
    std::vector<Support::RunList> rows(height + 4);
    for (int y = 2; y < height + 2; ++y) rows[y] = {{7, 8}};
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    CVectorizer v(Support::MakeImage(15, rows), 40, image.get(), true);
    v.Vectorize();
    ASSERT_EQ(image->GetChainCount(), 1) << height;
    const CChain* c = image->GetChain(0);
    ASSERT_EQ(c->Count, 2) << height;
    EXPECT_EQ(c->Points[0], CImagePoint(7, 2));
    EXPECT_EQ(c->LastPoint(), CImagePoint(7, height + 1));
    EXPECT_EQ(v.IsLarge(), height + 4 > 128);
  }
}

TEST(Vectorizer, TallImagesAreTracedTransposedWithTheSameResult) {
  // Traced transposed only when larger than 128 pixels and more than twice
  // as high as wide: just past both limits, and just inside each of them.
  struct Case {
    int width, height;
    bool large;
  };
  for (const Case& c : {Case{64, 129, true}, Case{65, 129, true}, Case{60, 128, false}}) {
    DenseBitmap b(c.width, c.height);
    Support::DrawStroke(b, 12, 8, 12, c.height - 8, kPen);
    Support::DrawStroke(b, 12, c.height - 8, 38, c.height - 8, kPen);
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    CVectorizer v(b.ToImage(), 40, image.get(), true);
    v.Vectorize();
    EXPECT_EQ(v.IsLarge(), c.large) << c.width << "x" << c.height;
    EXPECT_EQ(image->GetChainCount(), 1) << c.width << "x" << c.height;
    EXPECT_EQ(FreeEnds(*image), (std::set<std::pair<int, int>>{{12, 6}, {40, c.height - 8}}))
        << c.width << "x" << c.height;
  }
}

TEST(Vectorizer, MemoryFailures) {
  DenseBitmap b(40, 40);
  Support::DrawStroke(b, 5, 5, 35, 35, 2);
  const CRLEImage source = b.ToImage();
  for (bool convert : {true, false}) {
    SCOPED_TRACE(convert);
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    // Leave the shared point block almost full: tracing runs out of slots.
    image->AddChain(CVectorImage::SHARED_BLOCK_SIZE / 4 - 8);
    bool converted = false, memory = false;
    try {
      CVectorizingMemoryFailuresScope scope(convert);
      CVectorizer v(source, 40, image.get(), false);
      v.Vectorize();
    } catch (CNotEnoughMemoryWhileVectorizingException* e) {
      converted = true;
      EXPECT_EQ(e, CNotEnoughMemoryWhileVectorizingException::Instance());
      e->Delete();
    } catch (Corv::CMemoryException* e) {
      memory = true;
      e->Delete();
    }
    EXPECT_FALSE(ConvertVectorizingMemoryFailures);
    EXPECT_EQ(converted, convert);
    EXPECT_EQ(memory, !convert);
    EXPECT_EQ(VectorizerWorkStack().BytesInUse(), 0u);
  }
}

TEST(Vectorizer, ConversionExceptionIsNeverReported) {
  try {
    CNotEnoughMemoryWhileVectorizingException::Raise();
  } catch (CNotEnoughMemoryWhileVectorizingException* e) {
    EXPECT_EQ(Support::InternalErrorOf([&] { e->GetErrorText(); }).second, 37);
    EXPECT_EQ(Support::InternalErrorOf([&] { e->Warning(); }).second, 43);
    e->Delete();
  }
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  EXPECT_EQ(Support::InternalErrorOf([&] { CVectorizer v(CRLEImage(), 10, image.get(), false); }).second, 624);
}

} // namespace
