// Cut heuristics: penalties for pairs of graphemes that meet at a cut the
// line divider made (a hyphen glued to a 7, a stroke next to a closing
// bracket, quotes and punctuation at cuts). Rules match grapheme classes:
// the stroke-like graphemes share the class of "|", and the accented forms
// of "i" the class of "i".
#pragma once

#include "Scriptor/Context/GraphemeClasses.h"

// The classes the rules are written in.
const CGraphemeClasses& GetCutGraphemeClasses();

// Half the penalty of the first rule for the two classes and cut kinds (0
// for a class that no rule has on its side); class 0 stands for any
// grapheme. A left class that is neither 0 nor valid is the internal error
// CUTHEUR line 258.
int FindCutRule(TGraphemeCode leftClass, int leftKind, TGraphemeCode rightClass, int rightKind);
// The penalty of a boundary between two graphemes: the rules of the pair,
// of any grapheme before the right one and of the left one before any.
int GetCutPairPenalty(TGraphemeCode left, int leftKind, TGraphemeCode right, int rightKind);
// The same for a boundary whose two pieces were cut, where cuts of kind 10
// or more on both sides cost nothing.
int GetCutBoundaryPenalty(TGraphemeCode left, int leftKind, TGraphemeCode right, int rightKind);
