/*
 * Builds a field's prohibited-word checks from its dictionary list and tests a recognised body
 * against the compiled expression. The constructor fills machine_ and dictionary_, either of which
 * may stay null, so callers look at Machine() before calling IsProhibitedByMachine. That method
 * steps a set of machine states along the body and asks at the end whether one of them is final.
 */
#include "Scriptor/Context/ProhibitedWordsFilter.h"

#include "Scriptor/Context/NondeterministicMachineState.h"
#include "regexp/RegExpCompiler.h"

#include "glyphbase/Glyphbase.h"
#include "inc/RecognizerCollection.h"

namespace {

constexpr const char* kSource = "Context\\ProhibitedWordsFilter";

// Every language's kind-3 characters.
Corv::CUnicodeSet LanguageCharacters(const ITextLanguage& textLanguage) {
  Corv::CUnicodeSet characters;
  IRecognizerCollection* languages = textLanguage.GetLanguages();
  // A missing language collection counts as empty and yields an empty alphabet.
  const int count = languages ? languages->GetCount() : 0;
  for (int i = 0; i < count; ++i)
    if (auto* item = dynamic_cast<ITextLanguageItem*>(languages->GetItem(i))) characters.Add(item->GetCharacterSet(3));
  return characters;
}

} // namespace

CProhibitedWordsFilter::CProhibitedWordsFilter(const ITextLanguage& textLanguage) {
  IRecognizerCollection* prohibited = textLanguage.GetProhibitedDictionaries();
  const int count = prohibited ? prohibited->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    Corv::IObject* item = prohibited->GetItem(i);
    if (auto* expression = dynamic_cast<IRegExpDictionaryDescription*>(item)) {
      auto compiler = Corv::CreateObject<IRegExpCompiler>(REGEXP_COMPILER_CLASS);
      if (!compiler) CORV_INTERNAL_ERROR(kSource, 40);
      const Corv::CUnicodeString text = expression->GetText();
      Corv::CPtr<IMachine> machine;
      compiler->Compile(machine, text, nullptr, 0);
      if (!machine) {
        // Outside input: the field goes on without the expression.
        Corv::CErrorException warning(Corv::ERR_BAD_ARGUMENT, {text, compiler->GetErrorText()});
        Corv::Warning(&warning);
      }
      // Assigned even when compilation gave nothing, so the last expression in the list decides: a
      // valid one followed by one that doesn't compile leaves machine_ null.
      machine_ = machine;
    }
    if (auto* user = dynamic_cast<IUserDictionaryDescription*>(item))
      dictionary_ = new CMorphologyDictionaryDescription(*user, LanguageCharacters(textLanguage), u"Prohibiting");
  }
}

CProhibitedWordsFilter::~CProhibitedWordsFilter() {
  dictionary_ = nullptr;
  machine_ = nullptr;
}

bool CProhibitedWordsFilter::IsProhibitedByMachine(const char16_t* const* body, int count) const {
  if (!machine_) CORV_INTERNAL_ERROR(kSource, 71);
  const char16_t newLine = Unicode::GetSymbol("NewLine");
  const char16_t carry = Glyphbase::SymbolCarry;
  Corv::CPtr<IMachineState> start;
  machine_->CreateInitialState(start, nullptr);
  Corv::CPtr<CNondeterministicMachineState> set(new CNondeterministicMachineState);
  set->AddState(start.get());
  for (int p = 0; p < count; ++p) {
    // A skipped position leaves the states as they were, so a word split over two lines is read as
    // one: "ab", line break, "c" steps like "abc".
    if (body[p][0] == newLine || body[p][0] == carry) continue;
    set = CNondeterministicMachineState::NondeterministicStep(*set, body[p]);
    // No state survived, or more than 64 did; either way the body counts as not prohibited.
    if (!set) return false;
  }
  // With no positions read, this asks whether the initial state is final, that is, whether the
  // expression accepts empty text.
  return set->IsFinal();
}
