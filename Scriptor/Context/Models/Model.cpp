/*
 * Prepares a language model and answers its dictionary and weight questions. Derived constructors
 * add tags, which InitializeChecked matches against the class before it runs the virtual
 * Initialize. A derived Initialize that uses the base version first fills its sets and creates any
 * request processor; the base then applies the field's removed characters and decides whether line
 * breaks may stand in the body. Reset and Clear only change the fragment pointer, on which
 * CanUseDictionary may depend. The serial counter is shared by all models of the process.
 */
#include "Scriptor/Context/Models/Model.h"

#include "Scriptor/Context/BilingualDictionaryRequestProcessor.h"
#include "Scriptor/Context/MixedDictionaryRequestProcessor.h"
#include "Scriptor/Context/MonolingualDictionaryRequestProcessor.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Shared/RecTools/InitializerList.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

namespace {

constexpr const char* kSource = "Context\\Models\\MODEL";

// Process-wide, like every serial counter of the context stage.
Corv::u32 g_serial = 0;

CInitializerListEntry g_serialEntry(PRIORITY_MODEL_SERIALS, CModel::ResetSerialCounter, nullptr);

// The same item; or an item with the language flag when the model has no
// item or an item with the language flag too.
bool IsCompatible(const ITextLanguageItem* own, const ITextLanguageItem& other) {
  if (own == &other) return true;
  if ((other.GetFlags() & 1u) == 0) return false;
  return own == nullptr || (own->GetFlags() & 1u) != 0;
}

} // namespace

// The serial is drawn before the checks below, so a construction that they reject still uses one
// up.
CModel::CModel(CContext* context, ITextLanguageItem* languageItem, Corv::u32 alphabet)
    : context_(context), alphabet_(alphabet), languageItem_(languageItem), serial_(g_serial++) {
  if (context == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  // The value 2 must be resolved before the range test, which would otherwise refuse it.
  if (alphabet_ == ALPHABET_OF_ITEM) {
    if (languageItem == nullptr) CORV_INTERNAL_ERROR(kSource, 116);
    alphabet_ = (languageItem->GetFlags() >> 2) & 1u;
  }
  if (alphabet_ > 1) CORV_INTERNAL_ERROR(kSource, 116);
  if (languageItem != nullptr) {
    if (((languageItem->GetFlags() >> 2) & 1u) != alphabet_) CORV_INTERNAL_ERROR(kSource, 116);
    language_ = languageItem->GetLanguageId();
  }
}

CModel::~CModel() = default;

void CModel::ResetSerialCounter() { g_serial = 0; }

void CModel::Reset(CContextFragment* fragment) { fragment_ = fragment; }

void CModel::Clear() { fragment_ = nullptr; }

Corv::i32 CModel::GetWeightPercent(Corv::i32, Corv::u32 dictionaryState) const {
  // In GetLengthScore, 100 yields the general weight alone and 0 the model's own weight alone.
  return dictionaryState == 0 && CanUseDictionary() ? 100 : 0;
}

bool CModel::CanUseDictionary() const {
  if (!HasRequestProcessor()) return false;
  if (languageItem_ != nullptr && (languageItem_->GetFlags() & 2u) != 0) return true;
  // Without a fragment, before Reset or after Clear, only an item with flag bit 1 lets the
  // dictionary be used.
  return fragment_ != nullptr && fragment_->DictionaryField() == 0;
}

bool CModel::IsDescriptionFlagSet() const {
  if (languageItem_ != nullptr) return (languageItem_->GetFlags() & 1u) != 0;
  return context_->HasNaturalLanguage(static_cast<int>(alphabet_));
}

Corv::i32 CModel::GetLengthScore(Corv::i32 length, Corv::i32 percent) const {
  return BlendLengthWeight(GetLengthWeight(length), GeneralLengthWeight(length), percent);
}

void CModel::AddTag(const CModelTag& tag) {
  if (HasTag(tag)) CORV_INTERNAL_ERROR(kSource, 136);
  if (tags_[1] != nullptr) CORV_INTERNAL_ERROR(kSource, 138);
  // Base constructors run first, so slot 0 holds the base's tag and slot 1 the derived one: the
  // inner-digits model has the mixed-with-digits tag in slot 0 and its own in slot 1. A third tag
  // is an error.
  tags_[tags_[0] == nullptr ? 0 : 1] = &tag;
}

bool CModel::InitializeChecked() {
  const int last = tags_[1] != nullptr ? 1 : 0;
  const CModelTag& own = ClassTag();
  // The last tag added must be that of the actual class, so a derived class that overrides
  // ClassTag without adding its tag is caught here.
  if (tags_[last] != &own) CORV_INTERNAL_ERROR(kSource, 147);
  if (last == 1 && tags_[0] == &own) CORV_INTERNAL_ERROR(kSource, 150);
  return Initialize();
}

bool CModel::Initialize() {
  if (language_ != 0 && !Languages::IsValidId(language_)) CORV_INTERNAL_ERROR(kSource, 162);
  dictionaryOnly_ = languageItem_ != nullptr && (languageItem_->GetFlags() & 2u) != 0 && !HasTag(RegExpModelTag);
  // Derived models must therefore create their processor before calling this.
  if (dictionaryOnly_ && !HasRequestProcessor()) return false;

  extra_.Add(u'\u2588');
  // An empty body stays empty here, so the extra characters alone never make one; the same test
  // guards the inner characters below.
  if (!body_.IsEmpty()) body_.Add(extra_);
  if (body_.Has(Glyphbase::SymbolUnknown)) {
    if (!leading_.IsEmpty()) leading_.Add(Glyphbase::SymbolUnknown);
    if (!trailing_.IsEmpty()) trailing_.Add(Glyphbase::SymbolUnknown);
  }
  // All four sets are filtered before the inner characters join the body, so a removed character
  // cannot come back through them. The newline is added to the trailing set afterwards and is kept
  // even if the field removes it.
  const Corv::CUnicodeSet removed = context_->GetFieldCharacterSet(1);
  for (Corv::CUnicodeSet* set : {&leading_, &trailing_, &body_, &inner_}) RemoveCharacters(*set, removed);
  if (removed.Has(u'-')) body_.Remove(Glyphbase::SymbolCarry);
  trailing_.Add(Glyphbase::SymbolNewLine);
  if (!body_.IsEmpty()) body_.Add(inner_);
  // A newline inside the body is allowed only for a word that may be divided, with a carry or
  // hyphen in its body, and that has a request processor. Otherwise both symbols go, and
  // AcceptsVariant refuses a newline before the last position.
  if (HasRequestProcessor() && (body_.Has(Glyphbase::SymbolCarry) || body_.Has(u'-'))) {
    body_.Add(Glyphbase::SymbolNewLine);
  } else {
    body_.Remove(Glyphbase::SymbolCarry);
    body_.Remove(Glyphbase::SymbolNewLine);
  }
  return true;
}

const Corv::CUnicodeSet& CModel::GetCharacterSet(int kind) const {
  switch (kind) {
  case SET_LEADING:
    return leading_;
  case SET_BODY:
    return body_;
  case SET_TRAILING:
    return trailing_;
  default:
    CORV_INTERNAL_ERROR(kSource, 411);
    return body_;
  }
}

bool CModel::CreateDictionaryRequestProcessor(ITextLanguageItem* const* items, int kind, int option) {
  if (HasRequestProcessor()) CORV_INTERNAL_ERROR(kSource, kind == 2 ? 318 : 311);
  if (kind != 1 && kind != 2) CORV_INTERNAL_ERROR(kSource, 338);
  if (!items || !items[0] || (kind == 2 && !items[1])) return false;
  if (kind == 1) {
    auto processor = std::make_unique<CMonolingualDictionaryRequestProcessor>();
    // The processor becomes the model's only after its initialisation succeeds, so
    // HasRequestProcessor does not report one that failed.
    if (!processor->Initialize(*items[0], option != 0)) return false;
    requestProcessor_ = std::move(processor);
  } else {
    auto processor = std::make_unique<CBilingualDictionaryRequestProcessor>();
    if (!processor->Initialize(*items[0], *items[1], option != 0)) return false;
    requestProcessor_ = std::move(processor);
  }
  return true;
}

bool CModel::CreateMixedDictionaryRequestProcessor() {
  // Set before the checks, so UsesMixedRequest stays true even when no processor could be made.
  mixedRequest_ = 1;
  if (HasRequestProcessor()) CORV_INTERNAL_ERROR(kSource, 357);
  auto processor = std::make_unique<CMixedDictionaryRequestProcessor>();
  if (!context_->TextLanguage() || !processor->Initialize(*context_->TextLanguage())) return false;
  requestProcessor_ = std::move(processor);
  return true;
}

CDictionaryRequestProcessor& CModel::GetDictionaryRequestProcessor() const {
  if (!requestProcessor_) CORV_INTERNAL_ERROR(kSource, 234);
  return *requestProcessor_;
}

void CModel::SetupPunctuation() {
  // Non-null sequence pointers mark the setup as done; sets given earlier through SetSequenceSets
  // raise this error too.
  if (leadingSequences_ != nullptr || trailingSequences_ != nullptr) CORV_INTERNAL_ERROR(kSource, 282);
  leading_.Add(context_->GetFieldCharacterSet(2));
  trailing_.Add(context_->GetFieldCharacterSet(3));
  for (int i = 0; i < context_->GetLanguageCount(); ++i) {
    const ITextLanguageItem& item = context_->GetLanguageItem(i);
    // A model with an item lacking the language flag takes punctuation from that item alone; a
    // model without an item takes it from every item that has the flag.
    if (!IsCompatible(languageItem_, item)) continue;
    leading_.Add(item.GetCharacterSet(1));
    trailing_.Add(item.GetCharacterSet(2));
  }
  // The model keeps pointers into the context and does not own these sets, so the context must
  // outlive it.
  leadingSequences_ = &context_->LeadingPunctuation();
  trailingSequences_ = &context_->TrailingPunctuation();
}

void RegisterModelSerials() {
  // A non-null owner means the entry is already in a list, so it is not added a second time.
  if (g_serialEntry.Owner() == nullptr) SessionInitializers.Add(&g_serialEntry);
}

void UnregisterModelSerials() {
  if (g_serialEntry.Owner() != nullptr) g_serialEntry.Owner()->Remove(&g_serialEntry);
}
