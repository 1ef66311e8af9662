// Accent tables of the graphemes.
//
//   grid table        first-use build from the grid accent list, ring walks
//                     of FindAccentedGrapheme
//   mark descriptors  built at load, binary search by mark grapheme
//   equivalence       kinds 16 and 17, built at load
//   look-alikes       a substitution table built at load
//   grapheme sets     IntegralAccentGraphemes at load,
//                     SeparableAccentGraphemes on first use
#include "Shared/RecTools/GridAccentTable.h"

#include "Shared/RecTools/FirstUseObject.h"
#include "Shared/RecTools/LetterAccentTable.h"
#include "Shared/RecTools/SUBSTIT.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "RecTools\\GridAccentTable";

const CAccentListRecord kGridAccents[] = {
#define GRID_ACCENT(accented, base, kind, flags) {accented, base, kind, flags},
#include "Shared/RecTools/GridAccentList.inc"
#undef GRID_ACCENT
};

// Marks are given by name and turned into codes in RegisterAccentTables.
struct CAccentMarkSource {
  const char* Mark;
  TAccentKind Kind;
  Corv::u32 Placement;
};
const CAccentMarkSource kAccentMarks[] = {
#define ACCENT_MARK(mark, kind, placement) {mark, kind, placement},
#include "Shared/RecTools/GridAccentList.inc"
#undef ACCENT_MARK
};

// Each set in the list becomes a text constant named after it, such as
// kIntegralAccentGraphemesText, which is parsed when its CGridSet is constructed.
#define ACCENT_GRAPHEME_SET(set, text) constexpr const char* k##set##Text = text;
#include "Shared/RecTools/GridAccentList.inc"
#undef ACCENT_GRAPHEME_SET

const CSubstitutionPairSource kLookAlikes[] = {
#define ACCENT_LOOKALIKE(grapheme, letter) {grapheme, letter, 0, 0},
#include "Shared/RecTools/SubstitutionLists.inc"
#undef ACCENT_LOOKALIKE
    {nullptr, nullptr, 0, 0},
};

// Both directions are listed because GetPairs looks pairs up by their first kind alone.
const CAccentKindPair kEquivalentKinds[] = {
    {AccentKinds::CommaBelow, AccentKinds::Cedilla, 0},
    {AccentKinds::Cedilla, AccentKinds::CommaBelow, 0},
};

// What the load step builds, in order.
struct CAccentStatics {
  Corv::CFastArray<CAccentMarkDescriptor, 10> Descriptors;
  // The 2 is the number of rows in kEquivalentKinds and has to change with them.
  CAccentKindEquivalence Equivalence{kEquivalentKinds, 2};
  CSubstitutionTable LookAlikes;
  CGridSet IntegralAccentGraphemes;
};
// Null before RegisterAccentTables and after UnregisterAccentTables; the getters that go through
// GetStatics raise an internal error in those states.
CAccentStatics* Statics = nullptr;

const CAccentStatics& GetStatics() {
  if (Statics == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return *Statics;
}

CFirstUseObject<CGridAccentTable> GridTable;
CFirstUseObject<CGridSet> SeparableGraphemes;

bool KeyBefore(const CAccentMarkDescriptor& a, const CAccentMarkDescriptor& b) {
  if (a.MarkGrapheme != b.MarkGrapheme)
    return static_cast<Corv::i16>(a.MarkGrapheme) < static_cast<Corv::i16>(b.MarkGrapheme);
  return static_cast<Corv::i32>(a.Kind) < static_cast<Corv::i32>(b.Kind);
}

// Comma below and cedilla stand for each other in either direction. The same equivalence is listed
// in kEquivalentKinds, so a change to one concerns the other.
bool Matches(TAccentKind member, TAccentKind wanted) {
  return member == wanted || (member == AccentKinds::CommaBelow && wanted == AccentKinds::Cedilla) ||
         (member == AccentKinds::Cedilla && wanted == AccentKinds::CommaBelow);
}

// The first member of the ring from start (start itself first) that matches.
Corv::u16 WalkRing(const CGridAccentTable& table, Corv::u16 start, TAccentKind kind) {
  // Start is tested first and also ends the walk, so a grapheme without accented forms, whose Next
  // is itself, is tested once. The result 0 means that no member matches.
  Corv::u16 member = start;
  do {
    if (Matches(table.GetKind(member), kind)) return member;
    member = table.GetNext(member);
  } while (member != start);
  return 0;
}

} // namespace

struct CGridAccentTableBuilder {
  static std::unique_ptr<CGridAccentTable> Build() {
    auto table = std::make_unique<CGridAccentTable>();
    Corv::CArray<CAccentEntry>& e = table->entries_;
    e.SetSize(CGridAccentTable::Count);
    // Every grapheme starts as its own base in a ring of one.
    for (int g = 0; g < CGridAccentTable::Count; ++g) {
      const auto code = static_cast<Corv::u16>(g);
      e[g] = {code, code, 0, 0};
    }
    for (const CAccentListRecord& source : kGridAccents) {
      const auto a = static_cast<Corv::u16>(GraphemeCodeByName(source.Accented));
      const auto b = static_cast<Corv::u16>(GraphemeCodeByName(source.Base));
      const CAccentEntry& accented = e[a];
      const CAccentEntry& base = e[b];
      // Keeps the table one level deep: the accented grapheme must still be untouched, so it may
      // neither be listed twice nor already have accented forms, and the base must not itself be
      // accented.
      if (a == b || accented.Base != a || accented.Next != a || accented.Kind != 0 || base.Base != b ||
          base.Kind != 0 || source.Kind == 0)
        CORV_INTERNAL_ERROR(kSource, 385);
      // Inserts a directly behind its base. Adding A1 and then A2 to base B gives B, A2, A1 and
      // back to B, so later records are met first. The base's old Next has to be read here before
      // the next line overwrites it.
      e[a] = {b, base.Next, source.Kind, source.Flags};
      e[b].Next = a;
    }
    return table;
  }
};

const CGridAccentTable& GetGridAccentTable() { return GridTable.Get(CGridAccentTableBuilder::Build); }

// A grapheme without an accent still returns true, with itself as base and kind 0. False leaves
// the outputs unchanged.
bool LookUpGridAccent(TGraphemeCode code, TGraphemeCode& base, int& kind, Corv::u32& flags) {
  const auto c = static_cast<Corv::u16>(code);
  const CGridAccentTable& table = GetGridAccentTable();
  if (c >= CGridAccentTable::Count) return false;
  const CAccentEntry& entry = table.Entries()[c];
  base = static_cast<TGraphemeCode>(entry.Base);
  kind = static_cast<int>(entry.Kind);
  flags = entry.Flags;
  return true;
}

// Replaces a look-alike by its letter before walking the letter's ring. A look-alike in
// AccentSearchGraphemes keeps its own code for a first walk, and the letter's ring is tried only
// when that finds nothing. The result is 0 when no ring has the kind.
Corv::u16 CGridAccentTable::FindAccentedGrapheme(Corv::u16 code, TAccentKind kind) const {
  const CSubstitutionTable& lookAlikes = GetAccentLookAlikes();
  int count = 0;
  const CSubstitutionRecord* substitute = lookAlikes.GetRecords(static_cast<TGraphemeCode>(code), count);
  if (count > 1) CORV_INTERNAL_ERROR(kSource, 408);
  const bool retry = count == 1 && SharedGraphemeSets().AccentSearchGraphemes.Has(static_cast<TGraphemeCode>(code));
  if (count == 1 && !retry) code = substitute->Substitute;
  if (kind == AccentKinds::ShapeVariant) CORV_INTERNAL_ERROR(kSource, 417);
  if (code >= Count) return kind == AccentKinds::None ? code : 0;
  // The walk has to start at a base; an accented grapheme passed as code is an internal error.
  if (entries_[code].Base != code) CORV_INTERNAL_ERROR(kSource, 422);
  const Corv::u16 found = WalkRing(*this, code, kind);
  if (found != 0 || !retry) return found;
  lookAlikes.GetRecords(static_cast<TGraphemeCode>(code), count);
  if (count != 1) CORV_INTERNAL_ERROR(kSource, 437);
  return WalkRing(*this, substitute->Substitute, kind);
}

const Corv::CFastArray<CAccentMarkDescriptor, 10>& GetAccentMarkDescriptors() { return GetStatics().Descriptors; }

const CAccentMarkDescriptor& GetAccentMarkDescriptor(TGraphemeCode mark) {
  const Corv::CFastArray<CAccentMarkDescriptor, 10>& d = GetStatics().Descriptors;
  // Kind 0 in the key places it before the mark's records of positive kind, so the search ends on
  // the lowest of those. With records (0,0), (40,3), (40,7) and (55,2), mark 40 ends at index 1
  // and gives kind 3.
  const CAccentMarkDescriptor key{static_cast<Corv::u16>(mark), 0, 0};
  int lo = 0, hi = d.GetSize();
  while (lo < hi) { // first record whose key is greater than (mark, 0)
    const int mid = (lo + hi) / 2;
    if (KeyBefore(key, d[mid]))
      hi = mid;
    else
      lo = mid + 1;
  }
  // The empty record sorts at the front, so lo is 0 only for a negative mark code.
  if (lo == 0) CORV_INTERNAL_ERROR(kSource, 516);
  // An unknown mark gets the empty record: in the example above, mark 41 ends at index 3, where
  // the mark is 55.
  if (lo == d.GetSize() || d[lo].MarkGrapheme != key.MarkGrapheme) return d[0];
  return d[lo];
}

TAccentKind GetAccentKindOfMark(TGraphemeCode mark) { return GetAccentMarkDescriptor(mark).Kind; }

const CAccentMarkDescriptor& GetAccentDescriptor(TAccentKind kind) {
  const Corv::CFastArray<CAccentMarkDescriptor, 10>& d = GetStatics().Descriptors;
  // Starts at 1 to pass over the empty record. The records are ordered by mark, not by kind, hence
  // the linear search; if several marks share a kind, the lowest mark code wins.
  for (int i = 1; i < d.GetSize(); ++i)
    if (d[i].Kind == kind) return d[i];
  CORV_INTERNAL_ERROR(kSource, 527);
}

CAccentKindEquivalence::CAccentKindEquivalence(const CAccentKindPair* pairs, int count) {
  for (int i = 0; i < count; ++i) pairs_.Add(pairs[i]);
  Corv::QuickSort(pairs_.Data(), pairs_.GetSize(), [](const CAccentKindPair& a, const CAccentKindPair& b) {
    return a.Kind != b.Kind ? a.Kind < b.Kind : a.Equivalent < b.Equivalent;
  });
  for (int i = 0; i < pairs_.GetSize(); ++i) {
    const CAccentKindPair& p = pairs_[i];
    if (p.Kind == p.Equivalent || p.Kind == AccentKinds::ShapeVariant || p.Equivalent == AccentKinds::ShapeVariant)
      CORV_INTERNAL_ERROR(kSource, 606);
    // Sorting has put equal pairs next to each other, so comparing neighbours finds every
    // duplicate.
    if (i > 0 && p.Kind == pairs_[i - 1].Kind && p.Equivalent == pairs_[i - 1].Equivalent)
      CORV_INTERNAL_ERROR(kSource, 607);
  }
  int position = 0;
  // start_[k] becomes the index of the first pair whose kind is k or more. With the sorted pairs
  // (16,17) and (17,16), start_[16] is 0, start_[17] is 1 and later entries are 2, so each of the
  // two kinds spans one pair.
  for (int k = 0; k < AccentKinds::Count; ++k) {
    while (position < pairs_.GetSize() && pairs_[position].Kind < static_cast<TAccentKind>(k)) ++position;
    start_[k] = position;
  }
  while (position < pairs_.GetSize() && pairs_[position].Kind < static_cast<TAccentKind>(AccentKinds::Count))
    ++position;
  // Pairs left over here have a kind of Count or more, which no start_ entry could reach.
  if (position != pairs_.GetSize()) CORV_INTERNAL_ERROR(kSource, 617);
  start_[AccentKinds::Count] = position;
}

const CAccentKindPair* CAccentKindEquivalence::GetPairs(TAccentKind kind, int& count) const {
  if (kind >= static_cast<TAccentKind>(AccentKinds::Count)) {
    count = 0;
    return nullptr;
  }
  // The extra entry start_[Count] makes kind + 1 valid for the last kind too. A kind without pairs
  // gets count 0 but not a null pointer, so callers have to go by the count.
  count = start_[kind + 1] - start_[kind];
  return pairs_.Data() + start_[kind];
}

const CAccentKindEquivalence& GetAccentKindEquivalence() { return GetStatics().Equivalence; }
const CSubstitutionTable& GetAccentLookAlikes() { return GetStatics().LookAlikes; }
const CGridSet& GetIntegralAccentGraphemes() { return GetStatics().IntegralAccentGraphemes; }

const CGridSet& GetSeparableAccentGraphemes() {
  return SeparableGraphemes.Get([] { return std::make_unique<CGridSet>(kSeparableAccentGraphemesText); });
}

void RegisterAccentTables() {
  if (Statics != nullptr) return;
  auto statics = std::make_unique<CAccentStatics>();
  // The empty record is what GetAccentMarkDescriptor returns for an unknown mark, so it must end
  // up first after the sort; the check below the sort enforces that.
  statics->Descriptors.Add({0, 0, 0});
  for (const CAccentMarkSource& source : kAccentMarks)
    statics->Descriptors.Add({static_cast<Corv::u16>(GraphemeCodeByName(source.Mark)), source.Kind, source.Placement});
  Corv::QuickSort(statics->Descriptors.Data(), statics->Descriptors.GetSize(), KeyBefore);
  const CAccentMarkDescriptor& first = statics->Descriptors[0];
  if (first.MarkGrapheme != 0 || first.Kind != 0 || first.Placement != 0) CORV_INTERNAL_ERROR(kSource, 506);
  statics->LookAlikes.FillFromPairs(kLookAlikes);
  statics->LookAlikes.Close();
  statics->IntegralAccentGraphemes = CGridSet(kIntegralAccentGraphemesText);
  // Published last, so an error that unwinds from the steps above frees the partial object and
  // leaves Statics null.
  Statics = statics.release();
}

// References handed out by the getters for these tables are invalid afterwards. Statics is reset
// to null so that RegisterAccentTables can build the tables again.
void UnregisterAccentTables() {
  SeparableGraphemes.Release();
  ReleaseLetterAccentTable();
  GridTable.Release();
  delete Statics;
  Statics = nullptr;
}

void ExtendSharedGraphemeSetsByGridAccents() { ExtendSharedGraphemeSetsByAccents(LookUpGridAccent); }
