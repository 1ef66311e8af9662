// Writing styles and the writing variants of graphemes. A grapheme may be
// written in several ways; each way (variant) belongs to a set of languages
// and to one writing style. The holder keeps the writing-style list of the
// structural code file and, per grapheme, the list of its variants; a
// grapheme without a list has one variant, the default style (every
// language, no style).
#pragma once

#include "Shared/Interpreter/ExtendableBase.h"
#include "Shared/RecTools/PatternId.h"
#include "Shared/UnSup/LanguageIdSet.h"

#include "corvel/Archive.h"
#include "corvel/Exception.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Largest number of style lists an archive may ask for: one per grapheme code.
inline constexpr Corv::i32 MaxStyleListsSize = GraphemeCodesCount;
// Variants per grapheme: variant numbers of pattern ids are 0..32767.
inline constexpr Corv::i32 MaxGraphemeVariants = 32768;

// What a structural description sees of a variant's writing style
// ("@GraphemeStyleInfo"): field k is true exactly when k is the style index.
class CGraphemeStyleInfo : public CExtendableBase {
public:
  explicit CGraphemeStyleInfo(Corv::i32 styleIndex = -1) : StyleIndex(styleIndex) {}

  void GetField(int k, CTypifiedObjectBase* result) override;
  // Internal errors (source "RecTools\GraphemeStyleInfo", lines 20, 21, 23, 26).
  void AddField(const CTypeDescription* type) override;
  void SetField(int k, const CTypifiedObjectBase& value) override;
  void GetMethodParameters(int k, Corv::CArray<int>& typeIds) override;
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments, CTypifiedObjectBase* result) override;

  // -1: no style.
  Corv::i32 StyleIndex;
};

// One writing variant of a grapheme; a new one has every valid language and
// no style.
struct CGraphemeStyle {
  CGraphemeStyle() { Languages.AddAllValidIds(); }
  // A style without languages, for readers that fill it.
  struct CNoLanguages {};
  explicit CGraphemeStyle(CNoLanguages) {}
  CLanguageIdSet Languages;
  CGraphemeStyleInfo StyleInfo;
};

// The variants of one grapheme in variant order.
using CGraphemeStyleList = std::vector<CGraphemeStyle>;

// The style of variant 0 of every grapheme without a list.
const CGraphemeStyle& DefaultGraphemeStyle();

// The writing styles: a language id and a display-name message each. The
// messages live in a process-wide cache of name texts, shared by equal texts
// and destroyed by ClearWritingStyleNames.
class CWritingStyleList {
public:
  struct CEntry {
    Corv::u16 LanguageId = 0;
    const Corv::CMessage* Name = nullptr;
  };

  Corv::i32 GetCount() const { return static_cast<Corv::i32>(entries_.size()); }
  const CEntry& operator[](Corv::i32 i) const { return entries_[static_cast<std::size_t>(i)]; }
  // Appends {languageId, the cached message of name} and returns its index.
  Corv::i32 Add(Corv::u16 languageId, const Corv::CUnicodeString& name);
  // Appends an entry with a message that outlives the list.
  Corv::i32 Add(Corv::u16 languageId, const Corv::CMessage* name);

private:
  std::vector<CEntry> entries_;
};

// The language patterns are read in: language when the process-wide patterns
// manager's writing styles carry it, else the language of their first entry.
// Without a manager, or when it gives no styles or an empty list, language
// itself.
Corv::u16 GetPatternsLanguage(Corv::u16 language);

// Destroys the cached writing-style names (at module unload).
void ClearWritingStyleNames();

// The id of the common writing style's message (style number 0).
inline constexpr Corv::CMessage MSG_SCB_COMMON_WRITING_STYLE_NAME{"MSG_SCB_COMMON_WRITING_STYLE_NAME"};

using CPatternIdPair = std::pair<CPatternId, CPatternId>;

class CGraphemeStylesHolder {
public:
  // The common writing style (the language "Esperanto") and no lists.
  CGraphemeStylesHolder();
  CGraphemeStylesHolder(const CGraphemeStylesHolder&) = delete;
  CGraphemeStylesHolder& operator=(const CGraphemeStylesHolder&) = delete;

  const CWritingStyleList& GetWritingStyles() const { return writingStyles_; }
  // The list's size, or 1 for a grapheme without a list.
  Corv::i32 GetVariantCount(TGraphemeCode code) const;
  // The id needs a valid code and a variant 0 or more (internal error
  // "RecTools\GraphemeStylesHolder" line 231) that the grapheme has (line 233).
  const CGraphemeStyle& GetStyle(const CPatternId& id) const;
  // The first variant that carries the language (language 0: variant 0); 0
  // too when the grapheme has no list or no variant carries it: the lists
  // come from a file, the language from a request.
  Corv::i32 FindVariantForLanguage(TGraphemeCode code, Corv::u16 languageId) const;
  // Appends every pair of variants of a and b whose styles share a language,
  // a's variants outermost. False, with limit pairs appended, when there are
  // more than limit (readers bound the pairs by what their file can hold).
  bool CollectCompatiblePairs(TGraphemeCode a, TGraphemeCode b, std::vector<CPatternIdPair>& out,
                              std::size_t limit = SIZE_MAX) const;

  // Loading reads the writing styles (appended after those present), then
  // the style lists; storing writes the style lists only. A negative count
  // is the bad-archive error; sizes above MaxStyleListsSize, codes that are
  // invalid, out of range or not ascending, empty lists and lists of more
  // than MaxGraphemeVariants are
  // "ERR_SC_PATTERNS_FILE_CORRUPTED"; a language id the language table does
  // not know is "ERR_SC_PATTERNS_FILE_INCOMPATIBLE".
  void Serialize(Corv::CArchive& archive);

  // Test and writer access: the list of a code, null when none.
  const CGraphemeStyleList* GetStyleList(TGraphemeCode code) const;
  void SetStyleList(TGraphemeCode code, CGraphemeStyleList list);
  Corv::i32 GetStyleListsSize() const { return static_cast<Corv::i32>(lists_.size()); }

private:
  void ReadWritingStyles(Corv::CArchive& archive);
  void SerializeStyleLists(Corv::CArchive& archive);

  CWritingStyleList writingStyles_;
  std::vector<std::unique_ptr<CGraphemeStyleList>> lists_;
};
