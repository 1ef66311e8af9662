// Field contexts for tests of the stages that read one before its language
// processors exist: the module's grapheme tables for a test's life, and a
// builder that makes a context over a test text language and fills the
// grapheme and character sets of its alphabets.
#pragma once

#include "Scriptor/Context/Context.h"
#include "support/HostDoubles.h"

#include <memory>
#include <string_view>

namespace Support {

// Registers the accent, substitution and translation tables; unregisters
// them in reverse order.
class CGraphemeTablesScope {
public:
  CGraphemeTablesScope();
  ~CGraphemeTablesScope();
  CGraphemeTablesScope(const CGraphemeTablesScope&) = delete;
  CGraphemeTablesScope& operator=(const CGraphemeTablesScope&) = delete;
};

class CFieldContextBuilder {
public:
  // A context for the language, over a text language with these flags.
  explicit CFieldContextBuilder(Glyphbase::TLanguageId language, Corv::u32 textLanguageFlags = 0);
  // Appends a language item with its flags, id and letters (kind 0).
  ScriptorHost::CHostLanguageItem& AddLanguage(Corv::u32 flags, Glyphbase::TLanguageId id,
                                               std::u16string_view letters = {});
  // The alphabet's sets A, B, E and F and its body-zone graphemes become the
  // graphemes of the grid-set text; its body-zone and alphabet characters the
  // characters ("UNKNOWN" joins every zone).
  CFieldContextBuilder& Alphabet(int alphabet, const char* graphemes, std::u16string_view characters);
  CTestTextLanguage& TextLanguage() { return *textLanguage_; }
  // A new context with the sets filled.
  std::unique_ptr<CContext> Build() const;

private:
  struct CAlphabet {
    bool Filled = false;
    CGridSet Graphemes;
    Corv::CUnicodeSet Characters;
  };
  Glyphbase::TLanguageId language_;
  Corv::CPtr<CTestTextLanguage> textLanguage_;
  CAlphabet alphabets_[CContext::AlphabetCount];
};

} // namespace Support
