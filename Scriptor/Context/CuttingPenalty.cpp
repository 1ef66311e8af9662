/*
 * Walks a variant piece by piece, a piece being a run of records with the same alternative source,
 * and adds the boundary penalty wherever both neighbours were cut.
 */
#include "Scriptor/Context/CuttingPenalty.h"

#include "Scriptor/Context/ContextVariant.h"
#include "Scriptor/Context/CutHeuristics.h"

namespace {

// Cut kinds are signed 5-bit fields of the output record.
int CutKind(Corv::u32 codes, int shift) {
  // Sign-extends the field: 15 stays 15, 16 becomes -16 and 31 becomes -1.
  const int v = static_cast<int>((codes >> shift) & 31u);
  return v >= 16 ? v - 32 : v;
}

bool IsCut(const CImageRecognizerOutput* output) { return output != nullptr && (output->CutByte() & 0x03) != 0; }

} // namespace

int CalculateCuttingPenalty(const CContextVariant& variant, int limit) {
  if (limit < 1) return 0;
  const int count = variant.GetCount();
  int total = 0;
  for (int first = 0;;) {
    const CContextCharacter& left = variant.GetRecord(first);
    int next = first + 1;
    while (next < count && variant.GetRecord(next).Alternative.Source() == left.Alternative.Source()) ++next;
    if (next >= count) CORV_INTERNAL_ERROR("Scriptor/Context/CUTHEUR", 301);
    const CContextCharacter& right = variant.GetRecord(next);
    if (IsCut(left.Output) && IsCut(right.Output))
      total += GetCutBoundaryPenalty(left.Alternative.Grapheme(), CutKind(left.Output->CutKinds(), 5),
                                     right.Alternative.Grapheme(), CutKind(right.Output->CutKinds(), 0));
    // Tested after adding, so the boundary that reaches the limit still counts: with pieces
    // starting at 0, 2 and 5, a limit of 3 includes the boundary at 5.
    if (next >= limit) return total;
    first = next;
  }
}
