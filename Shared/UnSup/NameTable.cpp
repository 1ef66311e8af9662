/*
 * Compares and hashes names by characters folded through a table that is built once, on first use.
 * CompareNames and HashName must keep the same folding and the same end of a name, or equal names
 * would hash differently.
 */
#include "Shared/UnSup/NameTable.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

#include <array>
#include <string_view>

namespace {

const char* const kSource = "UnSup\\NameTable";

// Every character of the name character set lies below this code.
constexpr char16_t kTableEnd = 0x0460;
// The constructor below indexes the table with these characters unchecked, so the bound is proved
// at compile time.
static_assert([] {
  for (char16_t c : std::u16string_view(NAME_CHARACTERS))
    if (c >= kTableEnd) return false;
  return true;
}());

struct CFoldingTable {
  std::array<char16_t, kTableEnd> folded;

  CFoldingTable() {
    // Every character starts as itself, and only those of the name set are then replaced.
    for (std::size_t c = 0; c < folded.size(); ++c) folded[c] = static_cast<char16_t>(c);
    const Glyphbase::TLanguageId russian = Languages::GetId(std::string_view("Russian"));
    if (Languages::GetCodePage(russian, 0) == 0) CORV_INTERNAL_ERROR(kSource, 21);
    auto enter = [&](char16_t c) {
      const char16_t lower = Unicode::ConvertToLowerCase(c, russian, 3);
      folded[c] = lower ? lower : c;
    };
    for (char16_t c : std::u16string_view(NAME_CHARACTERS)) enter(c);
  }
};

const CFoldingTable& Table() {
  static const CFoldingTable table;
  return table;
}

inline char16_t Fold(const CFoldingTable& table, char16_t c) { return c < kTableEnd ? table.folded[c] : c; }

inline bool EndsName(char16_t c) { return c == 0 || c == u' '; }

void CheckName(TNameRef name) {
  if (!name) CORV_INTERNAL_ERROR(kSource, 50);
}

} // namespace

void InitNameTable() { Table(); }

char16_t FoldNameChar(char16_t c) { return Fold(Table(), c); }

bool CompareNames(TNameRef a, TNameRef b) {
  CheckName(a);
  CheckName(b);
  // Operator codes are numbers and not addresses, so they must be dealt with before anything is
  // read through the pointers.
  if (IsOperatorName(a) || IsOperatorName(b)) return a == b;
  const CFoldingTable& table = Table();
  // Testing only b for its end is enough: if a ends first, its zero or blank differs from b's
  // character and the loop returns before reading past it.
  std::size_t i = 0;
  for (; !EndsName(b[i]); ++i)
    if (Fold(table, a[i]) != Fold(table, b[i])) return false;
  return EndsName(a[i]);
}

Corv::i32 HashName(TNameRef name) {
  CheckName(name);
  // The code is negative, so the result is positive: -5 gives 160, and the lowest code, -66536,
  // gives 2129152.
  if (IsOperatorName(name)) return -OperatorNameCode(name) * 32;
  const CFoldingTable& table = Table();
  Corv::u32 h = 0;
  for (std::size_t i = 0; !EndsName(name[i]); ++i) h = h * 33u + Fold(table, name[i]);
  // The absolute value; the one value whose absolute value does not fit
  // (0x80000000) hashes to 0 so that the hash stays non-negative.
  const Corv::u32 magnitude = (h & 0x80000000u) ? 0u - h : h;
  return static_cast<Corv::i32>(magnitude & 0x7FFFFFFFu);
}
