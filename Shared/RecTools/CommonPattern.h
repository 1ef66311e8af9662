// The nearest-pattern search of the contour classifier: the penalty table,
// the distance of 74 feature values to a pattern of 74 codes, and the search
// over a run of patterns either as generated x86-64 code, a copy of one
// process-wide template with the character's table rows patched in, or as an
// interpreted loop. Both give the first pattern with the smallest distance
// below the initial best.
#pragma once

#include "Shared/RecTools/ContourFeatures.h"

#include "corvel/Types.h"

// A contour pattern as stored: u16 code, u16 variant, 74 codes 0..7.
inline constexpr int CONTOUR_PATTERN_SIZE = 78;
inline constexpr int CONTOUR_CODE_COUNT = 8;
inline constexpr int CONTOUR_PENALTY_ROWS = 33;

// P[f][c] = floor(f^2 x w[c]) for f = 0..32, w = (0, 1/16, 1/10, 5/32, 1/4,
// 2/5, 5/8, 1), stored by decreasing f: row r holds f = 32 - r.
extern const Corv::u32 ContourPenaltyTable[CONTOUR_PENALTY_ROWS][CONTOUR_CODE_COUNT];
inline Corv::u32 ContourPenalty(int f, int code) { return ContourPenaltyTable[32 - f][code]; }

// The full distance of the features to the 78-byte pattern.
Corv::i32 ContourDistance(const Corv::u8* features, const Corv::u8* pattern);

// The index (0..n-1) of the first pattern whose distance is below best and
// smallest, best becoming that distance; -1 and best unchanged when none.
// n below 1 finds none. The setting "JitCodeEnabled" chooses the generated
// form, which the features keep from their first search; codes above 7 are
// the reader's to refuse.
Corv::i32 FindNearestContourPattern(CContourFeatures& features, const Corv::u8* first, Corv::i32 n,
                                    Corv::i32& best);
Corv::i32 FindNearestContourPattern(CContourFeatures& features, const Corv::u8* first, Corv::i32 n,
                                    Corv::i32& best, bool generate);
// The interpreted loop: groups of ten features, a check after each group.
Corv::i32 InterpretNearestContourPattern(const Corv::u8* features, const Corv::u8* first, Corv::i32 n,
                                         Corv::i32& best);

// The template: built on first use, its bytes and the offsets of its 74 table
// displacements. Releasing it gives back its chunk; the next use rebuilds it.
struct CContourTemplateInfo {
  const Corv::u8* Code = nullptr;
  Corv::i32 Size = 0;
  const Corv::i32* Displacements = nullptr; // 74 offsets into the code
};
CContourTemplateInfo GetContourTemplate();
// The size of the template now, 0 when none is built.
Corv::i32 GetContourTemplateSize();
void ReleaseContourTemplate();
// A routine for the features: a copy of the template with the features'
// table rows patched in (a chunk from AllocJitCode, owned by the caller).
const Corv::u8* CreateContourRoutine(const Corv::u8* features);

// The first index of a run of patterns sorted by code: first[c] .. first[c +
// 1] are the patterns of code c, first[3000] the count. False when a code is
// 3000 or more or lower than the one before.
template <class CodeOf> bool BuildFirstIndex(Corv::i32 count, CodeOf&& codeOf, Corv::i32* first, Corv::i32 codes) {
  Corv::i32 i = 0;
  for (Corv::i32 c = 0; c <= codes; ++c) {
    while (i < count && static_cast<Corv::i32>(codeOf(i)) < c) {
      if (i > 0 && codeOf(i) < codeOf(i - 1)) return false;
      ++i;
    }
    first[c] = i;
  }
  if (i != count) return false;
  return true;
}
