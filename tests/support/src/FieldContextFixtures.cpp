#include "support/FieldContextFixtures.h"

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/SUBSTIT.h"
#include "Shared/RecTools/TranslationTables.h"

#include "glyphbase/Glyphbase.h"

namespace Support {

CGraphemeTablesScope::CGraphemeTablesScope() {
  RegisterAccentTables();
  RegisterSubstitutionTables();
  RegisterTranslationLanguageSets();
  RegisterTranslationTables();
}

CGraphemeTablesScope::~CGraphemeTablesScope() {
  UnregisterTranslationTables();
  UnregisterTranslationLanguageSets();
  UnregisterSubstitutionTables();
  UnregisterAccentTables();
}

CFieldContextBuilder::CFieldContextBuilder(Glyphbase::TLanguageId language, Corv::u32 textLanguageFlags)
    : language_(language), textLanguage_(new CTestTextLanguage) {
  textLanguage_->SetFlags(textLanguageFlags);
}

ScriptorHost::CHostLanguageItem& CFieldContextBuilder::AddLanguage(Corv::u32 flags, Glyphbase::TLanguageId id,
                                                                   std::u16string_view letters) {
  ScriptorHost::CHostLanguageItem& item = textLanguage_->AddLanguage(flags);
  item.SetLanguageId(id);
  item.SetCharacterSet(0, Corv::CUnicodeSet(letters));
  return item;
}

CFieldContextBuilder& CFieldContextBuilder::Alphabet(int alphabet, const char* graphemes,
                                                     std::u16string_view characters) {
  CAlphabet& sets = alphabets_[alphabet];
  sets.Filled = true;
  sets.Graphemes = CGridSet(graphemes);
  sets.Characters = Corv::CUnicodeSet(characters);
  return *this;
}

std::unique_ptr<CContext> CFieldContextBuilder::Build() const {
  auto context = std::make_unique<CContext>(textLanguage_.get(), language_);
  for (int a = 0; a < CContext::AlphabetCount; ++a) {
    const CAlphabet& sets = alphabets_[a];
    if (!sets.Filled) continue;
    context->AllowedGraphemes(a) = sets.Graphemes;
    context->ExtendedGraphemes(a) = sets.Graphemes;
    context->RecognizableGraphemes(a) = sets.Graphemes;
    context->LanguageConfirmedGraphemes(a) = sets.Graphemes;
    context->ZoneGraphemes(a, 1) = sets.Graphemes;
    for (int zone = 0; zone < CContext::ZoneCount; ++zone)
      context->ZoneCharacters(a, zone).Add(Glyphbase::SymbolUnknown);
    context->ZoneCharacters(a, 1).Add(sets.Characters);
    context->AlphabetCharacters(a) = sets.Characters;
    context->AlphabetCharacters(a).Add(Glyphbase::SymbolUnknown);
  }
  return context;
}

} // namespace Support
