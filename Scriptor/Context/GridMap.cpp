/*
 * Stores the texts of all graphemes in one character array, with an index entry per grapheme for
 * count, common length and offset, so that a grapheme's texts form one contiguous block. Build and
 * the filtering constructor both go through AddTexts, which keeps that layout and its limits, and
 * lookups compute text positions from the entry. The process-wide maps hold no texts until the
 * update functions fill them from the translation tables.
 */
#include "Scriptor/Context/GridMap.h"

#include "Shared/RecTools/TranslationTables.h"

#include "corvel/Exception.h"

#include <array>
#include <cstring>

namespace {

constexpr const char* kSource = "Scriptor/Context/GRIDMAP";
constexpr int kMaxCharacters = 65535;

int HighestValidGrapheme() {
  static const int highest = [] {
    for (int code = GraphemeCodesCount - 1; code >= 0; --code)
      if (IsValidGrapheme(static_cast<TGraphemeCode>(code))) return code;
    return -1;
  }();
  return highest;
}

// Null stands for the default manager, so only a heap manager is ever returned. The line argument
// lets each constructor report its own error line.
Corv::IMemoryManager* CurrentBuildManager(int line) {
  Corv::IMemoryManager* current = Corv::CurrentManager();
  if (current == Corv::DefaultManager()) return nullptr;
  if (dynamic_cast<Corv::CHeapManager*>(current) == nullptr) CORV_INTERNAL_ERROR(kSource, line);
  return current;
}

struct CProcessMaps {
  std::array<CGridMap, 2> Classes;
  std::array<CGridMap, 2> Characters;
  Corv::i32 ClassLanguage = -1;
  Corv::i32 CharacterLanguage = -1;
};

CProcessMaps& ProcessMaps() {
  static CProcessMaps* maps = [] {
    // Makes CurrentBuildManager return null for these maps, so that later rebuilds also allocate
    // from the default manager, whatever heap the caller runs in.
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    return new CProcessMaps;
  }();
  return *maps;
}

void Rebuild(std::array<CGridMap, 2>& maps, CGridMap::TFilter filter, Glyphbase::TLanguageId language) {
  const auto& tables = GetTranslationTables();
  for (std::size_t a = 0; a < maps.size(); ++a) maps[a].Build(*tables[a], filter, language);
}

} // namespace

CGridMap::CGridMap() : manager_(CurrentBuildManager(31)) {}

CGridMap::CGridMap(const CGridMap& map, const Corv::CUnicodeSet& characters) : manager_(CurrentBuildManager(49)) {
  Corv::CMemoryManagerSwitcher switcher(BuildManager());
  index_.SetSize(map.index_.GetSize());
  // AddTexts takes a zero count to mean a grapheme without texts, so the entries must be zeroed
  // before the first call.
  std::memset(index_.GetData(), 0, sizeof(CEntry) * static_cast<std::size_t>(index_.GetSize()));
  int kept = 0;
  for (int g = 0; g < map.index_.GetSize(); ++g) {
    const CEntry& entry = map.index_[g];
    for (int i = 0; i < entry.Count; ++i) {
      const char16_t* text = map.GetText(static_cast<TGraphemeCode>(g), i);
      bool inside = true;
      for (int k = 0; k < entry.Length; ++k) inside = inside && characters.Has(text[k]);
      if (!inside) continue;
      AddTexts(static_cast<TGraphemeCode>(g), std::u16string_view(text, entry.Length));
      kept += entry.Length + 1;
    }
  }
  // Each stored character must belong to a kept text with its terminator or to a block AddTexts
  // moved away from; two kept texts of length 1 account for 4 characters.
  if (kept + unused_ != characters_.GetSize()) CORV_INTERNAL_ERROR(kSource, 73);
}

CGridMap::~CGridMap() = default;

Corv::IMemoryManager* CGridMap::BuildManager() const { return manager_ ? manager_ : Corv::DefaultManager(); }

void CGridMap::Clear() {
  Corv::CMemoryManagerSwitcher switcher(BuildManager());
  index_.SetSize(HighestValidGrapheme() + 1);
  std::memset(index_.GetData(), 0, sizeof(CEntry) * static_cast<std::size_t>(index_.GetSize()));
  characters_.RemoveAll();
  unused_ = 0;
}

bool CGridMap::Takes(const CTranslationRecord& record, TFilter filter, Glyphbase::TLanguageId language) {
  const Corv::u32 excluded = filter == TFilter::Classes
                                 ? TranslationFlags::Alternative | TranslationFlags::Derived
                                 : TranslationFlags::Alternative;
  return (record.Flags & excluded) == 0 && record.AppliesTo(language);
}

void CGridMap::Build(const CTranslationTable& table, TFilter filter, Glyphbase::TLanguageId language) {
  Corv::CMemoryManagerSwitcher switcher(BuildManager());
  Clear();
  // A first pass counts the texts with their terminators, so that one reservation is enough unless
  // AddTexts has to move blocks, which takes extra room.
  int total = 0;
  for (int i = 0; i < table.GetRecordCount(); ++i)
    if (Takes(table.GetRecord(i), filter, language)) total += table.GetRecord(i).TextLength() + 1;
  characters_.Reserve(total);
  for (int i = 0; i < table.GetRecordCount(); ++i) {
    const CTranslationRecord& record = table.GetRecord(i);
    if (Takes(record, filter, language))
      AddTexts(static_cast<TGraphemeCode>(record.Grapheme),
               std::u16string_view(record.Text, static_cast<std::size_t>(record.TextLength())));
  }
}

void CGridMap::AddTexts(TGraphemeCode grapheme, std::u16string_view text) {
  if (!IsValidGrapheme(grapheme)) CORV_INTERNAL_ERROR(kSource, 160);
  Corv::CMemoryManagerSwitcher switcher(BuildManager());
  if (grapheme >= index_.GetSize()) {
    const int old = index_.GetSize();
    index_.SetSize(grapheme + 1);
    std::memset(index_.GetData() + old, 0, sizeof(CEntry) * static_cast<std::size_t>(grapheme + 1 - old));
  }
  // Works on a copy that is written back last: when a limit check fails, the stored entry still
  // describes the old texts, which a move leaves in place.
  CEntry entry = index_[grapheme];
  const int length = static_cast<int>(text.size());
  if (entry.Count != 0) {
    if (entry.Length != length) CORV_INTERNAL_ERROR(kSource, 174);
    const int size = entry.Count * (entry.Length + 1);
    // False when the block already ends the array and can simply grow. With one text of length 1
    // for this grapheme at offset 0 and another grapheme's at 2, a second text finds 0 + 2 != 4:
    // the old block is copied to 4, the new text lands at 6, and unused_ grows by 2.
    if (entry.Offset + size != characters_.GetSize()) {
      // Keep the grapheme's texts together: move them to the end.
      if (characters_.GetSize() + size > kMaxCharacters) CORV_INTERNAL_ERROR(kSource, 198);
      const int from = entry.Offset;
      entry.Offset = static_cast<Corv::u16>(characters_.GetSize());
      for (int k = 0; k < size; ++k) characters_.Add(characters_[from + k]);
      unused_ += size;
    }
  } else {
    entry.Length = static_cast<Corv::u8>(length);
    entry.Offset = static_cast<Corv::u16>(characters_.GetSize());
  }
  // Keeps the array size within 65535, the largest value the 16-bit Offset can hold.
  if (characters_.GetSize() + length + 1 > kMaxCharacters) CORV_INTERNAL_ERROR(kSource, 198);
  // Count is 8 bits wide; one more text would wrap it to 0 and make the grapheme look empty.
  if (entry.Count == 255) CORV_INTERNAL_ERROR(kSource, 199);
  for (char16_t c : text) characters_.Add(c);
  characters_.Add(u'\0');
  ++entry.Count;
  index_[grapheme] = entry;
}

int CGridMap::GetTextCount(TGraphemeCode grapheme) const {
  // The unsigned cast turns a negative code into a large one, so one comparison rejects both ends.
  return static_cast<Corv::u16>(grapheme) < static_cast<Corv::u16>(index_.GetSize()) ? index_[grapheme].Count : 0;
}

int CGridMap::GetTextLength(TGraphemeCode grapheme) const {
  return static_cast<Corv::u16>(grapheme) < static_cast<Corv::u16>(index_.GetSize()) ? index_[grapheme].Length : 0;
}

const char16_t* CGridMap::GetText(TGraphemeCode grapheme, int i) const {
  // There is no bounds check: the caller must keep i below GetTextCount. The pointer leads into
  // the shared array, so it must not be held across AddTexts or a rebuild.
  const CEntry& entry = index_[grapheme];
  return characters_.GetData() + entry.Offset + i * (entry.Length + 1);
}

bool CGridMap::HasText(TGraphemeCode grapheme, std::u16string_view text) const {
  const int count = GetTextCount(grapheme);
  if (count == 0 || GetTextLength(grapheme) != static_cast<int>(text.size())) return false;
  for (int i = 0; i < count; ++i)
    if (text == std::u16string_view(GetText(grapheme, i), text.size())) return true;
  return false;
}

CGridSet CGridMap::GetGraphemesWithTexts(const Corv::CUnicodeSet& some, const Corv::CUnicodeSet& inside) const {
  CGridSet graphemes;
  for (int g = 0; g < index_.GetSize(); ++g) {
    const CEntry& entry = index_[g];
    for (int i = 0; i < entry.Count; ++i) {
      const char16_t* text = GetText(static_cast<TGraphemeCode>(g), i);
      // Different characters may meet the two conditions: with inside {a, b} and some {b}, the
      // text "ab" passes and "aa" does not.
      bool all = true, any = false;
      for (int k = 0; k < entry.Length; ++k) {
        all = all && inside.Has(text[k]);
        any = any || some.Has(text[k]);
      }
      if (all && any) {
        graphemes.Include(static_cast<TGraphemeCode>(g));
        break;
      }
    }
  }
  return graphemes;
}

const CGridMap& GetGraphemeClassMap(int alphabet) { return ProcessMaps().Classes[static_cast<std::size_t>(alphabet & 1)]; }

const CGridMap& GetGraphemeCharacterMap(int alphabet) {
  return ProcessMaps().Characters[static_cast<std::size_t>(alphabet & 1)];
}

// Rebuilds both alphabets in the same objects, so references from GetGraphemeClassMap stay valid
// and show the new texts; the character maps keep their own language.
void UpdateGraphemeClassesForLanguage(Glyphbase::TLanguageId language) {
  CProcessMaps& maps = ProcessMaps();
  Rebuild(maps.Classes, CGridMap::TFilter::Classes, language);
  maps.ClassLanguage = language;
}

void UpdateGraphemeCharactersForLanguage(Glyphbase::TLanguageId language) {
  CProcessMaps& maps = ProcessMaps();
  Rebuild(maps.Characters, CGridMap::TFilter::Characters, language);
  maps.CharacterLanguage = language;
}

Corv::i32 CurrentGraphemeClassLanguage() { return ProcessMaps().ClassLanguage; }
Corv::i32 CurrentGraphemeCharacterLanguage() { return ProcessMaps().CharacterLanguage; }
