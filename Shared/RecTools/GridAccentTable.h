// Accent tables of the graphemes: for every grapheme code its base letter,
// its accent kind and the ring of all graphemes that share the base; the
// accent-mark descriptors (which grapheme draws each mark alone and where it
// stands); the accent-kind equivalence handed to the translation tables; the
// look-alike substitutions of accent look-ups; and the two accent grapheme
// sets. All are built from static lists the module carries.
#pragma once

#include "Shared/RecTools/GridSet.h"

#include "corvel/Containers.h"

class CSubstitutionTable;

// Accent kinds 0..21: 0 none, 1..15 marks above the letter, 16..19 marks
// below it, 20 a shape variant that is never a separable accent, 21 unused.
using TAccentKind = Corv::u32;
namespace AccentKinds {
inline constexpr TAccentKind None = 0;
inline constexpr TAccentKind Acute = 1;
inline constexpr TAccentKind RingAbove = 9;
inline constexpr TAccentKind CommaBelow = 16;
inline constexpr TAccentKind Cedilla = 17;
inline constexpr TAccentKind ShapeVariant = 20;
inline constexpr int Count = 22;
} // namespace AccentKinds

// One grapheme of the grid table (or one letter of the letter table).
struct CAccentEntry {
  Corv::u16 Base; // a base is its own base
  Corv::u16 Next; // next member of the ring of the base; a lone entry is its own ring
  TAccentKind Kind; // relative to the base; 0 for a base
  // Bit 0: the mark is not drawn as a separate part (0 for bases and letters).
  Corv::u32 Flags;
};

// One record of a static accent list: an accented grapheme (or character
// name), its base, its kind and flags.
struct CAccentListRecord {
  const char* Accented;
  const char* Base;
  TAccentKind Kind;
  Corv::u32 Flags;
};

class CGridAccentTable {
public:
  static constexpr int Count = GraphemeCodesCount;

  // The entries of the codes 0..Count - 1.
  const CAccentEntry* Entries() const { return entries_.GetData(); }
  int GetCount() const { return entries_.GetSize(); }
  // Ring steps of a code outside the table are the code itself, its kind 0.
  Corv::u16 GetBase(Corv::u16 code) const { return code < Count ? entries_[code].Base : code; }
  Corv::u16 GetNext(Corv::u16 code) const { return code < Count ? entries_[code].Next : code; }
  TAccentKind GetKind(Corv::u16 code) const { return code < Count ? entries_[code].Kind : 0; }

  // The grapheme with the accent kind in the ring of code's base letter; 0
  // when there is none. A look-alike (i, l, 1, | ... for I) is replaced by
  // the letter it stands for first; for u1 and r the grapheme's own ring is
  // searched before the letter's. Kinds 16 and 17 stand for each other. kind
  // 0 gives the base itself; a code not below Count gives itself for kind 0,
  // else 0. Internal errors ("RecTools\GridAccentTable"): kind 20 (line 417),
  // a code that is not a base after substitution (line 422).
  Corv::u16 FindAccentedGrapheme(Corv::u16 code, TAccentKind kind) const;

private:
  friend struct CGridAccentTableBuilder;
  Corv::CArray<CAccentEntry> entries_;
};

// The grid table, built on first call (thread-safe, under the default memory
// manager, so that a first call inside a request does not leave it in the
// request's heap). An inconsistent list is the internal error line 385.
const CGridAccentTable& GetGridAccentTable();
// The grid table as the shared grapheme sets read it: true for every code
// below Count, with its base, kind and flags.
bool LookUpGridAccent(TGraphemeCode code, TGraphemeCode& base, int& kind, Corv::u32& flags);

struct CAccentMarkDescriptor {
  Corv::u16 MarkGrapheme;
  TAccentKind Kind;
  // Bit 0: above the letter and recognisable apart from it; 2 below; 4 joined.
  Corv::u32 Placement;
};
// The descriptor table: the all-zero sentinel, then one record per kind
// sorted by (mark grapheme, kind).
const Corv::CFastArray<CAccentMarkDescriptor, 10>& GetAccentMarkDescriptors();
// The descriptor of a mark grapheme with the smallest kind; the sentinel for a
// grapheme that draws no mark. A code that sorts before the sentinel
// (negative) is the internal error line 516.
const CAccentMarkDescriptor& GetAccentMarkDescriptor(TGraphemeCode mark);
TAccentKind GetAccentKindOfMark(TGraphemeCode mark);
// The descriptor of a kind; kinds without one (0, 20, 21) are the internal
// error line 527.
const CAccentMarkDescriptor& GetAccentDescriptor(TAccentKind kind);

// Pairs of accent kinds that stand in for each other, each with a value word
// (for the translation tables: whether the variant counts as mark-derived).
struct CAccentKindPair {
  TAccentKind Kind;
  TAccentKind Equivalent;
  Corv::u32 Value;
};
class CAccentKindEquivalence {
public:
  // Sorts the pairs and indexes them by first kind. Internal errors: a pair of
  // equal kinds or with kind 20 (line 606), a repeated pair (line 607), a
  // first kind above 21 (line 617).
  CAccentKindEquivalence(const CAccentKindPair* pairs, int count);
  // The pairs whose first kind is kind; none for a kind outside 0..21.
  const CAccentKindPair* GetPairs(TAccentKind kind, int& count) const;
  int GetPairCount() const { return pairs_.GetSize(); }

private:
  Corv::CFastArray<CAccentKindPair, 2> pairs_;
  Corv::i32 start_[AccentKinds::Count + 1] = {};
};
// The module's equivalence: comma below and cedilla, each for the other.
const CAccentKindEquivalence& GetAccentKindEquivalence();

// The look-alike substitutions of accent look-ups (grapheme -> the letter it
// stands for).
const CSubstitutionTable& GetAccentLookAlikes();
// Accented graphemes whose mark is never recognised apart.
const CGridSet& GetIntegralAccentGraphemes();
// Graphemes that make the accent recogniser worth trying; built on first call.
const CGridSet& GetSeparableAccentGraphemes();

// Load step: descriptors, equivalence, look-alikes and IntegralAccentGraphemes.
// Its unload also frees the tables built on first use (the grid and letter
// tables and SeparableAccentGraphemes).
void RegisterAccentTables();
void UnregisterAccentTables();
// Load step run once the shared grapheme sets and the grid table may be built:
// extends the shared sets by the accented forms of their members.
void ExtendSharedGraphemeSetsByGridAccents();
