// Geometric tests of the grapheme part correction: whether a narrower piece
// lies inside a wider one like a part of the same letter (a dot over its
// stem, a stroke beside it), and which grapheme a piece read as a bar
// really stands for.
#pragma once

#include "Shared/RecTools/Graphemes.h"

#include "corvel/Rational.h"
#include "corvel/Rect.h"

class CImageRecognizer;
class CImageSplitter;

namespace MarkTests {

// Flags of the tests: 1 a mark above, 2 a mark below, 4 and 8 the ends of
// the two pieces may differ, 0x80 no nearness check.
inline constexpr Corv::u32 MARK_ABOVE = 0x01;
inline constexpr Corv::u32 MARK_BELOW = 0x02;

// Whether an area {left, top, right, bottom} is a small mark near row y of a
// line of height h; ratio is the line's pen width.
bool IsSmallMarkAt(const Corv::CRect& area, Corv::i32 y, Corv::i32 h, Corv::u32 flags, bool check,
                   const Corv::rational& ratio);
// Whether what lies between the cuts of s and e is a small mark: the arcs
// from s to e, or without them the strip between the two cuts.
bool IsMarkOfArc(const CImageSplitter& s, const CImageSplitter& e, Corv::u32 flags);
// Whether b lies in a like a part of the same letter. p is cleared when a
// and b read as the same letter up to its "U"/"u1" form.
bool AreMarkTwins(const CImageRecognizer& a, const CImageRecognizer& b, Corv::u32 flags, bool& p);
// The cut runs through white wider than an eighth of the line height.
bool IsCutWide(const CImageSplitter& vertex);
// The best grapheme, or for a bar reading ("||", "|||") the letter of as many
// stems read second.
TGraphemeCode EffectiveGrapheme(const CImageRecognizer& arc);

} // namespace MarkTests
