// Grapheme sets: bit operations, the text parser, the join closure step and
// the module's shared sets.
#include "Shared/RecTools/GridSet.h"

#include "corvel/Exception.h"
#include "corvel/String.h"

#include <cstring>
#include <mutex>
#include <string_view>

namespace {

// Keeps sets of grapheme codes as bit arrays and fills them from text or from other sets. The text
// constructor runs ParseGraphemeSet, which handles one token after another and stops at the first
// unknown name. MutableSharedSets owns the single instance of the shared sets and parses their
// texts on its first call; SharedGraphemeSets hands the same instance out read-only.
// ExtendSharedGraphemeSetsByAccents later changes three of those sets in place, so it has to
// finish before other threads read them.
const char* const Source = "RecTools\\GridSet";

bool IsBlank(char c) { return Corv::IsSpace(static_cast<unsigned char>(c)); }

// ASCII comparison ignoring letter case.
bool EqualsIgnoringCase(std::string_view token, std::string_view word) {
  if (token.size() != word.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(token[i]);
    unsigned char b = static_cast<unsigned char>(word[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// The names are spelled out because the parser answers "@Check" by calling this function; using
// the group word here would re-enter the initialisation of the static, which is undefined.
const CGridSet& CheckmarkSet() {
  static const CGridSet set("Cross Check Dirt CrossFramed CheckFramed DirtFramed Frame FillCircle "
                            "CrossCircle CheckCircle DirtCircle Circle");
  return set;
}

} // namespace

CGridSet::CGridSet(const char* text) {
  int start = 0, end = 0;
  if (!ParseGraphemeSet(text, *this, start, end)) CORV_INTERNAL_ERROR(Source, 26);
}

void CGridSet::Include(TGraphemeCode code) {
  if (!IsValidGrapheme(code)) CORV_INTERNAL_ERROR(Source, 91);
  // The word is code / 32 and the bit code % 32: code 100 sets bit 4 of word 3.
  words_[code >> 5] |= 1u << (code & 31);
}

void CGridSet::Exclude(TGraphemeCode code) {
  // The cast turns a negative code into a large one (-1 becomes 65535), so one comparison rejects
  // both ends. Unlike Include, a code in range that names no grapheme is accepted.
  if (static_cast<Corv::u16>(code) >= GraphemeCodesCount) CORV_INTERNAL_ERROR(Source, 95);
  words_[code >> 5] &= ~(1u << (code & 31));
}

void CGridSet::AddAllGraphemes() {
  for (int code = 0; code < GraphemeCodesCount; ++code)
    if (GraphemeValidityTable[code] != 0) words_[code >> 5] |= 1u << (code & 31);
}

void CGridSet::Clear() { std::memset(words_, 0, sizeof words_); }

bool CGridSet::IsEmpty() const {
  for (Corv::u32 word : words_)
    if (word != 0) return false;
  return true;
}

CGridSet CGridSet::operator|(const CGridSet& other) const {
  CGridSet result(*this);
  result |= other;
  return result;
}

CGridSet& CGridSet::operator|=(const CGridSet& other) {
  for (int i = 0; i < WordCount; ++i) words_[i] |= other.words_[i];
  return *this;
}

CGridSet CGridSet::operator&(const CGridSet& other) const {
  CGridSet result;
  for (int i = 0; i < WordCount; ++i) result.words_[i] = words_[i] & other.words_[i];
  return result;
}

CGridSet& CGridSet::operator-=(const CGridSet& other) {
  for (int i = 0; i < WordCount; ++i) words_[i] &= ~other.words_[i];
  return *this;
}

bool CGridSet::operator==(const CGridSet& other) const {
  // Compares all 94 words, 3008 bits for 3000 codes, so the eight spare bits count as well. Words
  // stored through SetWord must leave them zero, or sets with equal members compare unequal.
  return std::memcmp(words_, other.words_, sizeof words_) == 0;
}

// Starting with c = -1 and feeding each result back visits all members in ascending order, code 0
// included. With members 5 and 70 and c = 5, the rest of word 0 is empty, so code jumps to 31 and
// the loop goes on at 32; word 1 is skipped likewise, and word 2 is stepped through up to 70.
TGraphemeCode CGridSet::FindNextElement(int c) const {
  // Returning here also keeps c + 1 below from overflowing for a huge c.
  if (c >= GraphemeCodesCount - 1) return -1;
  for (int code = c < 0 ? 0 : c + 1; code < GraphemeCodesCount; ++code) {
    const Corv::u32 word = words_[code >> 5] >> (code & 31);
    if (word == 0) {
      code |= 31; // nothing further in this word
      continue;
    }
    if (word & 1u) return static_cast<TGraphemeCode>(code);
  }
  return -1;
}

// FindNextElement(0) begins at code 1, so code 0 needs its own test.
TGraphemeCode CGridSet::FirstElement() const { return Has(0) ? 0 : FindNextElement(0); }

bool ParseGraphemeSet(const char* text, CGridSet& set, int& start, int& end) {
  if (text == nullptr) CORV_INTERNAL_ERROR(Source, 102);
  start = 0;
  end = 0;
  set.Clear();
  int i = 0;
  while (true) {
    while (text[i] != 0 && IsBlank(text[i])) ++i;
    if (text[i] == 0) return true;
    const int first = i;
    while (text[i] != 0 && !IsBlank(text[i])) ++i;
    const std::string_view token(text + first, static_cast<std::size_t>(i - first));
    if (EqualsIgnoringCase(token, "@All")) {
      set.AddAllGraphemes();
    } else if (EqualsIgnoringCase(token, "@Hp")) {
      set.AddAllGraphemes();
      set -= CheckmarkSet();
    } else if (EqualsIgnoringCase(token, "@Check")) {
      set = CheckmarkSet();
    } else {
      TGraphemeCode code = 0;
      // The token is a slice of the text with no terminating zero, so its length must be passed
      // along.
      if (!FindGraphemeCode(token.data(), static_cast<int>(token.size()), code)) {
        start = first;
        end = i;
        return false;
      }
      set.Include(code);
    }
  }
}

void AddSubstitutesToGridSet(const IGraphemeJoinTable& table, CGridSet& set) {
  CGridSet parts;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CGraphemeJoinRecord& record = table.Record(i);
    // The set grows while the records are read. If one record adds part A and a later record has
    // compound A, that record's parts join in the same call; if it stands earlier in the table,
    // they join only in the next call.
    if (!set.Has(record.Compound)) continue;
    set.Include(record.First);
    parts.Include(record.First);
    set.Include(record.Second);
    parts.Include(record.Second);
  }
  // Exclusions apply to this second step alone; a part of an admitted compound joins above even if
  // it is listed here.
  const CGridSet& excluded = SharedGraphemeSets().JoinExclusionGraphemes;
  for (int g = 1; g < GraphemeCodesCount; ++g) {
    const TGraphemeCode code = static_cast<TGraphemeCode>(g);
    if (!IsValidGrapheme(code) || excluded.Has(code)) continue;
    const TGraphemeCode representative = table.ClassRepresentative(code);
    // Tests parts, not set: a grapheme that was merely a member beforehand does not pull in its
    // class. A representative found in parts is in the set already, so it needs no adding.
    if (representative != code && parts.Has(representative)) set.Include(code);
  }
}

namespace {

// The member texts of the shared sets.
struct CSetTexts {
// Each entry of the included list becomes a member of CSetTexts initialised with its text, so a
// set assigned below needs an entry of the same name there.
#define GRIDSET_TEXT(set, text) const char* set = text;
#include "Shared/RecTools/GridSetTexts.inc"
#undef GRIDSET_TEXT
};

CSharedGraphemeSets& MutableSharedSets() {
  static CSharedGraphemeSets sets = [] {
    const CSetTexts t;
    CSharedGraphemeSets s;
    s.AllGraphemes = CGridSet("@All");
    s.HandprintGraphemes = CGridSet("@Hp");
    s.CheckmarkGraphemes = CGridSet("@Check");
    s.AccentSearchGraphemes = CGridSet(t.AccentSearchGraphemes);
    s.QuoteAndDotGraphemes = CGridSet(t.QuoteAndDotGraphemes);
    s.MultiBarGraphemes = CGridSet(t.MultiBarGraphemes);
    s.TwoStemGraphemes = CGridSet(t.TwoStemGraphemes);
    s.ThreeStemGraphemes = CGridSet(t.ThreeStemGraphemes);
    s.BroadShapeGraphemes = CGridSet(t.BroadShapeGraphemes);
    s.VerticalBarGraphemes = CGridSet(t.VerticalBarGraphemes);
    s.NarrowStrokeGraphemes = CGridSet(t.NarrowStrokeGraphemes);
    s.DashQuoteSlashGraphemes = CGridSet(t.DashQuoteSlashGraphemes);
    s.LowPunctuationGraphemes = CGridSet(t.LowPunctuationGraphemes);
    s.LowQuoteGraphemes = CGridSet(t.LowQuoteGraphemes);
    // The sets joined here must have been assigned above, otherwise they would still be empty. The
    // union is a copy: accented forms added to NarrowStrokeGraphemes later do not reach this set.
    s.NarrowOrMarkGraphemes = CGridSet(t.NarrowOrMarkGraphemes) | s.DashQuoteSlashGraphemes |
                              s.LowPunctuationGraphemes | s.LowQuoteGraphemes |
                              s.NarrowStrokeGraphemes;
    s.MarkGraphemes = CGridSet(t.MarkGraphemes);
    s.SlashBracketGraphemes = CGridSet(t.SlashBracketGraphemes);
    s.MarkOrBracketGraphemes = s.MarkGraphemes | s.SlashBracketGraphemes;
    s.StemGraphemes = CGridSet(t.StemGraphemes);
    s.DoubleShapeGraphemes = CGridSet(t.DoubleShapeGraphemes);
    s.SeparatePartGraphemes = CGridSet(t.SeparatePartGraphemes);
    s.DotCommaDashGraphemes = CGridSet(t.DotCommaDashGraphemes);
    s.DoubleQuoteGraphemes = CGridSet(t.DoubleQuoteGraphemes);
    s.PunctuationGraphemes = CGridSet(t.PunctuationGraphemes);
    s.ApostropheGraphemes = CGridSet(t.ApostropheGraphemes);
    s.SmallMarkGraphemes = CGridSet(t.SmallMarkGraphemes);
    s.SmallGraphemes =
        CGridSet(t.SmallGraphemes) | s.ApostropheGraphemes | s.SmallMarkGraphemes;
    s.WideShapeGraphemes = CGridSet(t.WideShapeGraphemes);
    s.IPlusGraphemes = CGridSet(t.IPlusGraphemes);
    s.IPlusAndOpenGraphemes = CGridSet(t.IPlusAndOpenGraphemes) | s.IPlusGraphemes;
    s.A1Graphemes = CGridSet(t.A1Graphemes);
    s.JoinExclusionGraphemes = CGridSet(t.JoinExclusionGraphemes);
    return s;
  }();
  return sets;
}

} // namespace

const CSharedGraphemeSets& SharedGraphemeSets() { return MutableSharedSets(); }

void ExtendSharedGraphemeSetsByAccents(TGridAccentLookup lookup) {
  static std::once_flag once;
  // If lookup throws, call_once does not count the call as done and a later call runs the whole
  // loop again; repeating an Include changes nothing.
  std::call_once(once, [lookup] {
    CSharedGraphemeSets& s = MutableSharedSets();
    for (int g = 0; g < GraphemeCodesCount; ++g) {
      const TGraphemeCode code = static_cast<TGraphemeCode>(g);
      TGraphemeCode base = 0;
      int kind = 0;
      Corv::u32 flags = 0;
      if (!IsValidGrapheme(code) || !lookup(code, base, kind, flags)) continue;
      // Leaves out bases (0) and shape variants (20), which carry no accent mark.
      if (kind == 0 || kind > 19) continue;
      if (s.NarrowStrokeGraphemes.Has(base)) s.NarrowStrokeGraphemes.Include(code);
      if (s.WideShapeGraphemes.Has(base)) s.WideShapeGraphemes.Include(code);
      // The base is not consulted here, unlike in the two lines above. Cedilla (17) and kinds 18
      // and 19 are left out, while comma below (16) passes unless bit 0 says that its mark is not
      // drawn apart.
      if (kind != 17 && kind != 18 && kind != 19 && (flags & 1u) == 0)
        s.SeparatePartGraphemes.Include(code);
    }
  });
}
