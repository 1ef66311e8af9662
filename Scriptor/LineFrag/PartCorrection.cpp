/*
 * Compares each sufficiently sure reading of the vertex's arcs with the arcs inside the same piece
 * and looks the two readings up in the part table. A match can raise the letter's alternatives in
 * place and puts the inner arc on a list. That list is settled after the loop, so every comparison
 * uses part confidences that this pass has not yet lowered.
 */
#include "Scriptor/LineFrag/PartCorrection.h"

#include "Scriptor/LineFrag/DIACRIT.h"
#include "Scriptor/LineFrag/GraphemeMarkTests.h"
#include "Scriptor/LineFrag/ImageRecognizer.h"
#include "Scriptor/LineFrag/ImageSplitter.h"

#include "corvel/Containers.h"

#include <algorithm>

void CorrectPartAlternatives(CImageSplitter& vertex) {
  const CGraphemePartTable& table = GetGraphemePartTable();
  Corv::CFastArray<CImageRecognizer*, 2> touched;
  for (Corv::i32 i = 0; i < vertex.GetArcCount(); ++i) {
    CImageRecognizer& a = *vertex.GetRecognizer(i);
    if (!a.HasResult()) continue;
    CRecResult& ra = a.Result();
    const TGraphemeCode g = ra[0].Code;
    const Corv::i32 q = ra[0].Quality;
    // A reading below 20, or below 30 from the contour estimate alone, is
    // not trusted as the whole letter.
    if (q < 20 || (q < 30 && ra[0].Flags == CRecVariant::RVF_Contour)) continue;
    Corv::i32 rows = 0;
    table.RowsOf(g, rows);
    if (rows == 0) continue;

    Corv::i32 best = q;
    Corv::u32 raised = 0; // alternative indices to raise
    for (CGLDVertex* w = &vertex; w != nullptr && w != a.End(); w = w->GetNext()) {
      const auto& from = static_cast<const CImageSplitter&>(*w);
      for (Corv::i32 k = 0; k < from.GetArcCount(); ++k) {
        CImageRecognizer& b = *from.GetRecognizer(k);
        // Compare answers 1 when b ends further right than a, so b is not contained in the piece.
        if (&b == &a || b.End()->Compare(*a.End()) == 1) continue;
        const TGraphemeCode h = MarkTests::EffectiveGrapheme(b);
        Corv::u32 cls = 0;
        if (!table.FindGraphemePart(g, h, cls)) continue;
        bool p = true;
        if (!MarkTests::AreMarkTwins(a, b, cls, p)) continue;
        if ((cls & 0x10) != 0 && (!MarkTests::IsCutWide(*a.Start()) || !MarkTests::IsCutWide(*a.End()))) continue;
        if (std::find(touched.begin(), touched.end(), &b) == touched.end()) touched.Add(&b);
        // With p false the part still loses confidence below, but it does not lift the letter.
        if (!p) continue;
        best = std::max(best, b.GetConfidence());
        raised |= 1u;
        for (int n = 1; n < ra.Count; ++n) {
          Corv::u32 unused = 0;
          if (table.FindGraphemePart(ra[n].Code, h, unused)) raised |= 1u << n;
        }
      }
    }
    if (best <= q) continue;
    int n = 0;
    for (int k = 0; k < ra.Count; ++k) {
      if ((raised >> k & 1u) == 0) continue;
      // The same step for every raised alternative keeps their distances: with q 60 and best 75,
      // qualities 60 and 50 become 75 and 65.
      ra[k].Quality = static_cast<Corv::i16>(ra[k].Quality + best - q);
      ++n;
    }
    // Raising only the first alternative, or all of them, keeps the order; a mixture can let one
    // overtake another.
    if (n > 1 && n < ra.Count) {
      CRecVariants sorted;
      for (int k = 0; k < ra.Count; ++k) sorted.Add(ra[k]);
      sorted.Sort();
      ra.CopyFrom(sorted);
    }
  }
  // Each part pays once, however many letters contain it.
  for (CImageRecognizer* b : touched) b->AddToConfidences(-3);
}
