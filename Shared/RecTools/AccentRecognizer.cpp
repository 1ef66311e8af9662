/*
 * Turns the two part images of a cut character into accented alternatives. Recognize runs its
 * stages in a fixed order: the upper part is read first, because the confident marks found there
 * decide which base graphemes the lower part may be read as. Collecting the bases and composing
 * the pairs apply the same mark test and quality threshold, so the two must change together.
 * CanRecognizeAccents stands apart: it judges existing alternatives from the accent table alone
 * and touches no image.
 */
#include "Shared/RecTools/AccentRecognizer.h"

#include "Shared/RecTools/AccentFinder.h"
#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/StructCharRecognizer.h"
#include "Shared/RecTools/Vectorizer.h"

#include <memory>

namespace {

// Qualities up to and including this one count as doubtful in CanRecognizeAccents: 45 is doubtful,
// 46 is not.
constexpr Corv::i16 kConfidentFirst = 45;

// Only marks are read from the upper part: a grapheme of the mark set that
// is no accent mark has no kind to compose with.
bool IsUsableMarkKind(TAccentKind kind) { return kind != 0 && kind != 20; }

// Runs a nested structural recogniser over one part of the character.
void RecognizePart(CImagesAndFeaturesHolder& part, const CGridSet& allowed, Corv::u16 language,
                   const CStructPatternsSelection& patterns, bool given, CRecVariants& out) {
  const CGridSet none;
  CStructCharRecognizer recognizer(language, patterns, nullptr, allowed, none, none, part, out, 0, true);
  recognizer.Recognize(given);
}

} // namespace

bool CAccentRecognizer::CanRecognizeAccents(const CRecVariants& variants, const CGridSet& allowed) {
  if ((allowed & GetSeparableAccentGraphemes()).IsEmpty()) return false;
  if (variants.IsEmpty() || variants[0].Quality <= kConfidentFirst) return true;
  const CGridAccentTable& table = GetGridAccentTable();
  const CGridSet& integral = GetIntegralAccentGraphemes();
  for (const CRecVariant& v : variants) {
    // The first variant has already passed this test, so a doubtful one here ends the search: the
    // rings of the confident variants before it held no allowed grapheme with a separable mark.
    if (v.Quality <= kConfidentFirst) return false;
    const Corv::u16 start = static_cast<Corv::u16>(v.Code);
    Corv::u16 member = start;
    // The ring of a code outside the table is the code alone.
    for (int steps = 0; steps <= CGridAccentTable::Count; ++steps) {
      const TGraphemeCode g = static_cast<TGraphemeCode>(member);
      if (allowed.Has(g) && !integral.Has(g)) return true;
      // The walk normally ends back at its start; the step bound ends it for a ring that never
      // returns there.
      member = table.GetNext(member);
      if (member == start) break;
    }
  }
  return false;
}

bool CAccentRecognizer::Recognize(CRecVariants& result, Corv::u16 language, const CStructPatternsSelection& patterns) {
  const TDistance thickness = holder_.GetStrokeWidthFromLine();
  CAccentFinder finder(holder_.GetMetrImage().GetImage(), thickness);
  if (finder.Find() == 0) return false;

  CRecVariants accents;
  {
    std::unique_ptr<CImagesAndFeaturesHolder> upper(CreatePartHolder(finder.GetUpperImage()));
    RecognizePart(*upper, marks_, language, patterns, true, accents);
  }
  if (accents.IsEmpty() || accents[0].Quality < ConfidentQuality) return false;

  CRecVariants bodies;
  {
    std::unique_ptr<CImagesAndFeaturesHolder> lower(CreatePartHolder(finder.GetLowerImage()));
    RecognizePart(*lower, CollectBaseGraphemes(accents), language, patterns, false, bodies);
  }
  if (bodies.IsEmpty()) return false;
  result.RemoveAll();
  ComposeVariants(bodies, accents, result);
  return true;
}

CImagesAndFeaturesHolder* CAccentRecognizer::CreatePartHolder(const CRLEImage& part) const {
  const CImageWithMetrics& character = holder_.GetMetrImage();
  const Corv::CRect& rect = character.GetRect();
  // Either part keeps the whole character's rectangle, base line and letter height, so a mark is
  // measured at its place and scale in the character, not as a letter of its own.
  auto image = std::make_unique<CImageWithMetrics>(part, rect, character.GetBaseLine(),
                                                   character.GetLetterHeight(), 0x7FFFFFFF, -1);
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  {
    CVectorizer vectorizer(part, character.GetLetterHeight(), vector.get(), true);
    vectorizer.Vectorize();
  }
  // The vectors were built from the part image alone; the shift by the rectangle's corner, (100,
  // 20) for left 100 and top 20, places them in the character's coordinates.
  vector->Offset(static_cast<Corv::i16>(rect.left), static_cast<Corv::i16>(rect.top));
  auto* holder = new CImagesAndFeaturesHolder(image.get(), vector.get(), holder_.GetStrokeWidthFromLine(), true);
  // Released only once the holder exists, so a constructor that throws still leaves the image with
  // an owner. The caller owns the returned holder.
  image.release();
  return holder;
}

CGridSet CAccentRecognizer::CollectBaseGraphemes(const CRecVariants& accentVariants) const {
  CGridSet out;
  const CGridAccentTable& table = GetGridAccentTable();
  for (TGraphemeCode g = bases_.FirstElement(); g >= 0; g = bases_.FindNextElement(g)) {
    for (const CRecVariant& mark : accentVariants) {
      // Stopping instead of skipping relies on the marks standing in falling order of quality.
      if (mark.Quality < ConfidentQuality) break;
      const TAccentKind kind = GetAccentKindOfMark(mark.Code);
      if (!IsUsableMarkKind(kind)) continue;
      const Corv::u16 accented = table.FindAccentedGrapheme(static_cast<Corv::u16>(g), kind);
      if (accented != 0 && allowed_.Has(static_cast<TGraphemeCode>(accented))) {
        out.Include(g);
        // One fitting mark is enough to admit the base.
        break;
      }
    }
  }
  return out;
}

void CAccentRecognizer::ComposeVariants(const CRecVariants& bodies, const CRecVariants& accents,
                                        CRecVariants& result) const {
  result.RemoveAll();
  const CGridAccentTable& table = GetGridAccentTable();
  for (const CRecVariant& body : bodies) {
    for (const CRecVariant& mark : accents) {
      if (mark.Quality < ConfidentQuality) break;
      const TAccentKind kind = GetAccentKindOfMark(mark.Code);
      if (!IsUsableMarkKind(kind)) continue;
      const Corv::u16 accented = table.FindAccentedGrapheme(static_cast<Corv::u16>(body.Code), kind);
      if (accented == 0 || !allowed_.Has(static_cast<TGraphemeCode>(accented))) continue;
      CRecVariant v = body;
      v.Flags |= CRecVariant::RVF_Accented;
      v.Code = static_cast<Corv::i16>(accented);
      v.BodyQuality = static_cast<Corv::u16>(body.Quality);
      v.AccentQuality = static_cast<Corv::u16>(mark.Quality);
      // The body weighs four times the mark, and the division truncates: mark 43 with body 50
      // gives 243 / 5 = 48.
      v.Quality = static_cast<Corv::i16>((mark.Quality + 4 * body.Quality) / 5);
      result.Add(v);
    }
  }
  // Pairs arrive body by body, which need not be their final order: body 50 with mark 35 gives 47,
  // but body 48 with mark 60 gives 50.
  result.Sort();
}
