/*
 * Thins a traced chain to its significant corners in two passes over a bit set of point indices.
 * Splitting adds corners between points already kept, then merging removes those that no longer
 * matter beside their final neighbours. Both passes ask the same significance test, and the
 * survivors are packed to the front of the chain's own array. The size factor and letter-case
 * lookups are independent of this.
 */
#include "Shared/RecTools/APPROXIM.h"

#include "Shared/RecTools/VarBitSet.h"
#include "Shared/RecTools/VecTools.h"

#include "glyphbase/Glyphbase.h"

#include <cstdlib>

using Corv::i32;

namespace {

constexpr const char* kChainSource = "Shared/RecTools/Chain";

i32 CornerAngle(CImagePoint p0, CImagePoint p1, CImagePoint p2) {
  return std::abs(VecTools::NormalizeAngle(static_cast<Corv::i64>(VectorDirection(p0.x - p1.x, p0.y - p1.y)) -
                                           VectorDirection(p2.x - p1.x, p2.y - p1.y)));
}

// The sharpest point strictly between i and j whose distances to both are
// within a factor of 4; -1 when there is none.
i32 FindSharpestPoint(const CChain& c, i32 i, i32 j) {
  if (j - i < 2) CORV_INTERNAL_ERROR(kChainSource, 203);
  i32 best = -1, bestAngle = 181;
  for (i32 m = i + 1; m < j; ++m) {
    // Distances are index steps, not lengths. Between 0 and 10, m = 1 is skipped (9 > 4), while m
    // = 2 passes (8 > 8 is false).
    const i32 d1 = m - i, d2 = j - m;
    if (d1 > 4 * d2 || d2 > 4 * d1) continue;
    // Every candidate must differ from both ends: its angle is undefined.
    if (c.Points[m] == c.Points[i] || c.Points[m] == c.Points[j]) CORV_INTERNAL_ERROR(kChainSource, 221);
    const i32 a = CornerAngle(c.Points[i], c.Points[m], c.Points[j]);
    if (a < bestAngle) {
      bestAngle = a;
      best = m;
    }
  }
  return best;
}

i32 NextKept(const CVarBitSet& kept, i32 i) { return kept.FindNextElement(i); }

} // namespace

bool IsSignificantVertex(CImagePoint p0, CImagePoint p1, CImagePoint p2, i32 angle, i32 lineHeight,
                         i32 penWidth) {
  if (p0 == p2) return true;
  if (angle < 0) angle = CornerAngle(p0, p1, p2);
  const i32 length = VectorLength(p1.x - p0.x, p1.y - p0.y) + VectorLength(p2.x - p1.x, p2.y - p1.y);
  if (length == 0) return true;
  // Short arms need a sharper corner: with lineHeight 40, a length of 20 sets the limit at 175 -
  // 16 = 159, a length of 320 at 174.
  if (angle < 175 - (8 * lineHeight) / length) return true;
  // The distance is scaled to the 1/1024 pixel of penWidth. For a penWidth of 4096 the limit is
  // 2048, so a distance of 2 fails and 3 passes.
  return static_cast<Corv::i64>(std::abs(SignedDistanceFromPointToLine(p1, p0, p2))) * 1024 > penWidth / 2;
}

void ApproximateChain(CChain& c, i32 lineHeight, i32 penWidth) {
  const i32 n = c.Count;
  if (n < 3) return;
  CVarBitSet kept(n);
  kept.Add(0);
  kept.Add(n - 1);
  // Splitting: keep the sharpest significant point between kept points.
  i32 i = 0;
  // Each round either keeps a new point and looks again at the shorter stretch from i, or moves i
  // forward, so the loop ends.
  while (i < n - 1) {
    const i32 j = NextKept(kept, i);
    if (j == i + 1) {
      i = j;
      continue;
    }
    // Equal ends are allowed only for a whole closed chain. No line runs between them, so the
    // chain is first cut at its middle index.
    if (c.Points[i] == c.Points[j]) {
      if (i != 0 || j != n - 1) CORV_INTERNAL_ERROR(kChainSource, 264);
      kept.Add((i + j) / 2);
      continue;
    }
    const i32 m = FindSharpestPoint(c, i, j);
    if (m >= 0 &&
        IsSignificantVertex(c.Points[i], c.Points[m], c.Points[j],
                            CornerAngle(c.Points[i], c.Points[m], c.Points[j]), lineHeight, penWidth))
      kept.Add(m);
    else
      i = j;
  }
  // Merging: drop kept points that are no longer significant.
  i32 prev = 0;
  i32 cur = NextKept(kept, 0);
  while (cur >= 0) {
    const i32 next = NextKept(kept, cur);
    if (next < 0) break;
    // Passing -1 has the angle computed from the present neighbours. When cur is dropped, prev
    // stays and the next point is judged from it.
    if (IsSignificantVertex(c.Points[prev], c.Points[cur], c.Points[next], -1, lineHeight, penWidth))
      prev = cur;
    else
      kept.Remove(cur);
    cur = next;
  }
  i32 out = 0;
  // Packing in place works because out never runs ahead of k.
  for (i32 k = kept.FindFirstElement(); k >= 0; k = kept.FindNextElement(k)) c.Points[out++] = c.Points[k];
  c.Count = out;
  c.CalculateBoundingBox();
}

i32 GetRelativeSizeFactor(i32 x) {
  static constexpr i32 kx[] = {0, 100, 500};
  static constexpr i32 ky[] = {256, 256, 976};
  if (x <= kx[0]) return ky[0];
  if (x >= kx[2]) return ky[2];
  // Linear between the table points: x = 300 gives 256 + 720 * 200 / 400 = 616.
  for (int k = 1; k <= 2; ++k)
    if (x <= kx[k]) return ky[k - 1] + (ky[k] - ky[k - 1]) * (x - kx[k - 1]) / (kx[k] - kx[k - 1]);
  CORV_INTERNAL_ERROR("Shared/RecTools/APPROXIM", 26);
}

Corv::CUnicodeSet GetLetterCaseSet(i32 mask) {
  if (mask < 0 || mask > 15) CORV_INTERNAL_ERROR("Shared/RecTools/APPROXIM", 40);
  static Corv::CUnicodeSet table[16];
  static bool filled = false;
  if (!filled) {
    const Corv::CUnicodeSet* classes[4] = {&LettersSets::UndefinedCaseCharacters(), &LettersSets::LowercaseLetters(),
                                           &LettersSets::UppercaseLetters(), &LettersSets::TitlecaseLetters()};
    // Mask 6 has bits 1 and 2 set, so its entry joins the lowercase and uppercase letters.
    for (i32 m = 1; m < 15; ++m)
      for (int b = 0; b < 4; ++b)
        if (m & (1 << b)) table[m].Add(*classes[b]);
    filled = true;
  }
  return table[mask];
}
