// Grapheme sets: 3,000-bit sets over the grapheme codes, written as text of
// blank-separated grapheme names with the group words "@All", "@Hp" and
// "@Check".
#pragma once

#include "Shared/RecTools/Graphemes.h"

class CGridSet {
public:
  static constexpr int WordCount = 94;

  CGridSet() = default;
  // Parses the text; a text that does not parse raises the internal error
  // (source "RecTools\GridSet", line 26).
  explicit CGridSet(const char* text);

  // The code must be valid (internal error, line 91).
  void Include(TGraphemeCode code);
  // The code must lie in 0..2999 (internal error, line 95).
  void Exclude(TGraphemeCode code);
  // False for any code outside 0..2999.
  bool Has(TGraphemeCode code) const {
    return static_cast<Corv::u16>(code) < GraphemeCodesCount &&
           (words_[code >> 5] >> (code & 31) & 1u) != 0;
  }
  void AddAllGraphemes();
  void Clear();
  bool IsEmpty() const;

  CGridSet operator|(const CGridSet& other) const;
  CGridSet& operator|=(const CGridSet& other);
  CGridSet operator&(const CGridSet& other) const;
  CGridSet& operator-=(const CGridSet& other);
  bool operator==(const CGridSet& other) const;

  // The smallest member greater than c; -1 when there is none or c >= 2999.
  TGraphemeCode FindNextElement(int c) const;
  // The smallest member; -1 for an empty set.
  TGraphemeCode FirstElement() const;

  const Corv::u32* Words() const { return words_; }
  Corv::u32 Word(int i) const { return words_[i]; }
  void SetWord(int i, Corv::u32 word) { words_[i] = word; }

private:
  Corv::u32 words_[WordCount] = {};
};

// Parses a set text into set (emptied first). On a name that is not a valid
// grapheme: false, with the byte offsets of the bad token's first byte and
// just past its last byte; the set keeps what the tokens before it added.
// A null text raises the internal error (line 102).
bool ParseGraphemeSet(const char* text, CGridSet& set, int& start, int& end);

// The grapheme join table of the handprinted splitter, as the closure step
// needs it: its records {first part, second part, compound} in table order,
// and the representative grapheme of every grapheme's class.
struct CGraphemeJoinRecord {
  TGraphemeCode First;
  TGraphemeCode Second;
  TGraphemeCode Compound;
};
class IGraphemeJoinTable {
public:
  virtual ~IGraphemeJoinTable() = default;
  virtual int RecordCount() const = 0;
  virtual const CGraphemeJoinRecord& Record(int index) const = 0;
  virtual TGraphemeCode ClassRepresentative(TGraphemeCode code) const = 0;
};

// One widening step: the parts of every admitted compound join the set, and
// so does every grapheme whose class representative is one of those parts
// (graphemes of JoinExclusionGraphemes excepted). Callers repeat it until the
// set no longer changes when they need the closure.
void AddSubstitutesToGridSet(const IGraphemeJoinTable& table, CGridSet& set);

// The module's shared grapheme sets, built on first use (thread-safe) in the
// order below.
struct CSharedGraphemeSets {
  CGridSet AllGraphemes;       // "@All"
  CGridSet HandprintGraphemes; // "@Hp"
  CGridSet CheckmarkGraphemes; // "@Check"
  CGridSet AccentSearchGraphemes;
  CGridSet QuoteAndDotGraphemes;
  CGridSet MultiBarGraphemes;
  CGridSet TwoStemGraphemes;
  CGridSet ThreeStemGraphemes;
  CGridSet BroadShapeGraphemes;
  CGridSet VerticalBarGraphemes;
  CGridSet NarrowStrokeGraphemes; // extended through the accent table
  CGridSet DashQuoteSlashGraphemes;
  CGridSet LowPunctuationGraphemes;
  CGridSet LowQuoteGraphemes;
  CGridSet NarrowOrMarkGraphemes;
  CGridSet MarkGraphemes;
  CGridSet SlashBracketGraphemes;
  CGridSet MarkOrBracketGraphemes;
  CGridSet StemGraphemes;
  CGridSet DoubleShapeGraphemes;
  CGridSet SeparatePartGraphemes; // extended through the accent table
  CGridSet DotCommaDashGraphemes;
  CGridSet DoubleQuoteGraphemes;
  CGridSet PunctuationGraphemes;
  CGridSet ApostropheGraphemes;
  CGridSet SmallMarkGraphemes;
  CGridSet SmallGraphemes;
  CGridSet WideShapeGraphemes; // extended through the accent table
  CGridSet IPlusGraphemes;
  CGridSet IPlusAndOpenGraphemes;
  CGridSet A1Graphemes;
  CGridSet JoinExclusionGraphemes;
};
const CSharedGraphemeSets& SharedGraphemeSets();

// The accent information of one grapheme: false when the grapheme has no
// entry; otherwise its base grapheme, accent kind and flag word.
using TGridAccentLookup = bool (*)(TGraphemeCode code, TGraphemeCode& base, int& kind,
                                   Corv::u32& flags);
// Extends NarrowStrokeGraphemes, WideShapeGraphemes and SeparatePartGraphemes
// by the accented forms of their members; run once at load, after the grid
// accent table exists (later calls do nothing).
void ExtendSharedGraphemeSetsByAccents(TGridAccentLookup lookup);
