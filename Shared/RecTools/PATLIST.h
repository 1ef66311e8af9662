// Pattern lists: which patterns of a pattern set are admitted. A list admits
// every pattern of the graphemes in its set except its excluded ids, plus its
// included ids, whose graphemes are outside the set.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PatternId.h"

#include "corvel/Containers.h"

class CPatternList {
public:
  using CIds = Corv::CFastArray<CPatternId, 100>;

  // Grapheme states answered by GetGraphemeState.
  static constexpr int AllPatterns = 0;
  static constexpr int NoPatterns = 1;
  static constexpr int SomePatterns = 2;

  // Admits nothing.
  CPatternList() = default;
  // Admits exactly the patterns of the graphemes of the set.
  explicit CPatternList(const CGridSet& graphemes) : graphemes_(graphemes) {}

  const CGridSet& Graphemes() const { return graphemes_; }
  const CIds& IncludedIds() const { return included_; }
  const CIds& ExcludedIds() const { return excluded_; }
  // Appends an id; the caller keeps the invariant (see Check).
  void AddIncludedId(const CPatternId& id) { included_.Add(id); }
  void AddExcludedId(const CPatternId& id) { excluded_.Add(id); }

  // The id must name one variant (internal error "RecTools\PATLIST" line 39).
  bool HasPattern(const CPatternId& id) const;
  int GetGraphemeState(TGraphemeCode code) const;
  // The set plus the graphemes of the included ids.
  void GetGraphemes(CGridSet& graphemes) const;
  // The list of every grapheme of "@All" without included or excluded ids.
  bool IsAll() const;
  // Internal errors: an included id inside the set (line 26), an excluded id
  // outside it (line 30), an id for every variant (lines 27 and 31).
  void Check() const;

  // Both lists are checked first; the order of the ids does not matter.
  bool operator==(const CPatternList& other) const;

  // Narrows this list to what both lists admit.
  void Intersect(const CPatternList& other);

private:
  CGridSet graphemes_;
  CIds included_;
  CIds excluded_;
};

// A copy of a narrowed to what both a and b admit.
CPatternList IntersectPatternLists(const CPatternList& a, const CPatternList& b);
// The list that admits every pattern of "@All".
CPatternList GetAllGraphemesPatternList();
