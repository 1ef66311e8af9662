// Polygonal approximation of traced chains, the relative size factor table
// and the letter-case set table.
#pragma once

#include "Shared/RecTools/Chain.h"

#include "corvel/Corvel.h"

// Keeps only the significant corners of the chain (its first and last point
// always stay). lineHeight in pixels, penWidth in 1/1024 pixel.
void ApproximateChain(CChain& chain, Corv::i32 lineHeight, Corv::i32 penWidth);

// Whether P1 is a significant corner between P0 and P2; angle < 0 means
// "compute it".
bool IsSignificantVertex(CImagePoint p0, CImagePoint p1, CImagePoint p2, Corv::i32 angle,
                         Corv::i32 lineHeight, Corv::i32 penWidth);

// Relative size (percent) to a factor in 1/256 units.
Corv::i32 GetRelativeSizeFactor(Corv::i32 relativeSize);

// The characters of the letter-case classes in the 4-bit mask (bit 0
// undefined case, 1 lowercase, 2 uppercase, 3 titlecase), as a copy.
Corv::CUnicodeSet GetLetterCaseSet(Corv::i32 mask);
