/*
 * Pools parameter objects by their serialised form and builds one field context for each distinct
 * pair of text language and language id. AddParams finds or inserts a params entry, then attaches
 * a context, so an id leads to its entry and from there to its context. A params entry holds one
 * reference on its context however often it was added itself, and gives it back when destroyed.
 * Params entries therefore have to go before the contexts.
 */
#include "Scriptor/Scriptor/RecognizerParamsPool.h"

#include "corvel/Exception.h"

#include <memory>

namespace {

constexpr const char* kErrorsSource = "CorvelKit/inc/Errors";

// Rebuilds an object from its blob, so the result is independent of the host's object. The
// returned pointer keeps it alive after the local reference is dropped.
template <class I> Corv::CPtr<I> Recreate(const CObjectAsBlob& blob) {
  Corv::CPtr<Corv::IObject> object = blob.CreateObject();
  Corv::CPtr<I> wanted = Corv::QueryInterface<I>(object.get());
  if (!wanted) CORV_INTERNAL_ERROR(kErrorsSource, 140);
  return wanted;
}

} // namespace

// Has to run here: once the base destructors start, the DestroyEntry overrides can no longer be
// reached.
CRecognizerParamsPool::~CRecognizerParamsPool() { ReleaseAll(); }

Corv::i32 CRecognizerParamsPool::AddParams(IRecognizerParams* params) {
  if (params == nullptr) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"params");
  CObjectAsBlob blob(params);
  Corv::i32 id = 0;
  // Find also returns kept entries whose count is 0, so adding equal parameters again revives the
  // old id. Adding A, B, A to an empty pool gives ids 1, 2, 1 and leaves A with count 2.
  for (Corv::i32 i = 1; i <= CParamsSlots::SlotCount() && id == 0; ++i) {
    const CParamsEntry* entry = CParamsSlots::Find(i);
    if (entry != nullptr && entry->Blob == blob) id = i;
  }
  if (id != 0) {
    CParamsSlots::AddReference(id);
  } else {
    std::unique_ptr<CParamsEntry> entry(new CParamsEntry);
    entry->Blob = blob;
    entry->Params = Recreate<IRecognizerParams>(entry->Blob);
    // The slot takes ownership only once Insert has returned; until then the unique_ptr frees the
    // entry on an exception.
    id = CParamsSlots::Insert(entry.get());
    entry.release();
  }
  CParamsEntry& entry = *CParamsSlots::Find(id);
  if (entry.ContextId == 0) entry.ContextId = AttachContext(entry, *params);
  return id;
}

// The text language comes from the pool's own copy, while the language id is asked of the host's
// object.
Corv::i32 CRecognizerParamsPool::AttachContext(CParamsEntry& entry, IRecognizerParams& hostParams) {
  Corv::CPtr<ITextLanguage> textLanguage = entry.Params->GetTextLanguage();
  if (!textLanguage) CORV_INTERNAL_ERROR(kErrorsSource, 140);
  Corv::u16 languageId = hostParams.GetLanguageId();
  CObjectAsBlob blob(textLanguage.get());
  for (Corv::i32 i = 1; i <= CContextSlots::SlotCount(); ++i) {
    const CContextEntry* held = CContextSlots::Find(i);
    if (held != nullptr && held->LanguageId == languageId && held->Blob == blob) {
      CContextSlots::AddReference(i);
      return i;
    }
  }
  std::unique_ptr<CContextEntry> context(new CContextEntry);
  context->Blob = blob;
  context->LanguageId = languageId;
  Corv::CPtr<ITextLanguage> ownLanguage = Recreate<ITextLanguage>(context->Blob);
  std::unique_ptr<CContext> field(new CContext(ownLanguage.get(), languageId));
  field->CreateProcessors();
  context->Context = field.release();
  Corv::i32 contextId = CContextSlots::Insert(context.get());
  context.release();
  return contextId;
}

bool CRecognizerParamsPool::ReleaseParams(Corv::i32 id, bool keep) {
  return CParamsSlots::ReleaseReference(id, keep);
}

void CRecognizerParamsPool::RemoveUnreferenced() {
  CParamsSlots::RemoveUnreferenced();
  CContextSlots::RemoveUnreferenced();
}

void CRecognizerParamsPool::ReleaseAll() {
  CParamsSlots::ReleaseAll();
  // Destroying the params entries has already released their contexts. In the opposite order those
  // releases would hit empty slots and raise an internal error.
  CContextSlots::ReleaseAll();
}

CGridSet CRecognizerParamsPool::UniteGraphemeSets() const {
  CGridSet graphemes;
  for (Corv::i32 i = 1; i <= CContextSlots::SlotCount(); ++i) {
    const CContextEntry* entry = CContextSlots::Find(i);
    if (entry == nullptr) continue;
    if (entry->Context == nullptr) CORV_INTERNAL_ERROR("CorvelKit/inc/PtrOwnerCK", 203);
    for (int alphabet = 0; alphabet < CContext::AlphabetCount; ++alphabet)
      graphemes |= entry->Context->RecognizableGraphemes(alphabet);
  }
  return graphemes;
}

CParamsEntry& CRecognizerParamsPool::GetParamsEntry(Corv::i32 id) const {
  CParamsEntry* entry = CParamsSlots::Find(id);
  if (entry == nullptr) {
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"params id",
                        Corv::CUnicodeString::FromAscii(std::to_string(id)));
  }
  return *entry;
}

IRecognizerParams& CRecognizerParamsPool::GetParams(Corv::i32 id) const { return *GetParamsEntry(id).Params; }

CContext& CRecognizerParamsPool::GetContext(Corv::i32 id) const {
  const CParamsEntry& entry = GetParamsEntry(id);
  CContextEntry* context = CContextSlots::Find(entry.ContextId);
  if (context == nullptr || context->Context == nullptr) CORV_INTERNAL_ERROR("CorvelKit/inc/PtrOwnerCK", 203);
  return *context->Context;
}

void CRecognizerParamsPool::DestroyEntry(CParamsEntry* entry) {
  std::unique_ptr<CParamsEntry> owned(entry);
  if (entry->ContextId != 0) {
    // With keep false, the context is destroyed as soon as the last params entry using it goes.
    Corv::i32 contextId = entry->ContextId;
    entry->ContextId = 0;
    CContextSlots::ReleaseReference(contextId, false);
  }
}

void CRecognizerParamsPool::DestroyEntry(CContextEntry* entry) {
  std::unique_ptr<CContextEntry> owned(entry);
  delete entry->Context;
  entry->Context = nullptr;
}
