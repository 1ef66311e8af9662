/*
 * Shares one morphology engine and one request processor among all users by a use count. Each
 * object is created on its first request, which needs a count of at least one, and both are
 * dropped when the count returns to zero. The set of languages with dictionaries is cached apart
 * from them and outlives the release. Objects are created and released under the default memory
 * manager, since they outlast the call that happens to create them.
 */
#include "Shared/RecTools/WordaneMorphologyHolder.h"

#include "Shared/RecTools/InitializerList.h"

#include "corvel/Memory.h"

namespace {

struct CHolderState {
  int uses = 0;
  Corv::CPtr<Morphology::IEngine> engine;
  Corv::CPtr<Morphology::IRecognitionRequestProcessor> processor;
  CLanguageIdSet fullSupport;
  bool computed = false;
};

// Built on first call, so it is ready even when another file's static initialisation gets here
// early.
CHolderState& State() {
  static CHolderState state;
  return state;
}

void ReleaseObjects(CHolderState& state) {
  Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
  state.processor = nullptr;
  state.engine = nullptr;
}

CInitializerListEntry g_sessionEntry(PRIORITY_MORPHOLOGY_HOLDER, CWordaneMorphologyHolder::AddRef,
                                     CWordaneMorphologyHolder::Release);

} // namespace

void CWordaneMorphologyHolder::AddRef() {
  CHolderState& state = State();
  if (state.uses < 0) CORV_INTERNAL_ERROR(kSource, 81);
  // The last Release clears both objects, so finding one at a count of zero means the state is
  // broken.
  if (state.uses == 0 && (state.engine || state.processor)) CORV_INTERNAL_ERROR(kSource, 83);
  ++state.uses;
}

void CWordaneMorphologyHolder::Release() {
  CHolderState& state = State();
  if (state.uses < 0) CORV_INTERNAL_ERROR(kSource, 90);
  // A surplus Release is tolerated and leaves the count at zero, provided no engine is still held.
  if (state.uses == 0) {
    if (state.engine) CORV_INTERNAL_ERROR(kSource, 92);
    return;
  }
  if (--state.uses == 0) ReleaseObjects(state);
}

// The pointer is borrowed: it stays good only while the caller holds a use, as the last Release
// drops the engine.
Morphology::IEngine* CWordaneMorphologyHolder::GetEngine() {
  CHolderState& state = State();
  if (state.uses < 1) CORV_INTERNAL_ERROR(kSource, 103);
  if (!state.engine) {
    Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
    state.engine = Corv::CreateObject<Morphology::IEngine>(Morphology::ENGINE_CLASS);
  }
  if (!state.engine) CORV_INTERNAL_ERROR(kSource, 110);
  return state.engine.get();
}

Morphology::IRecognitionRequestProcessor* CWordaneMorphologyHolder::GetRecRequestProcessor() {
  CHolderState& state = State();
  if (state.uses < 1) CORV_INTERNAL_ERROR(kSource, 119);
  if (!state.processor) {
    Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
    state.processor =
        Corv::CreateObject<Morphology::IRecognitionRequestProcessor>(Morphology::REQUEST_PROCESSOR_CLASS);
  }
  if (!state.processor) CORV_INTERNAL_ERROR(kSource, 127);
  return state.processor.get();
}

Corv::CPtr<Morphology::IDictionary>& CWordaneMorphologyHolder::CreateDictionary(
    Corv::u16 languageId, Corv::CPtr<Morphology::IDictionary>& out) {
  Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
  // Fails with GetEngine's internal error unless a use is already held; unlike
  // GetDictionaryLanguages, this method takes none itself.
  Morphology::IEngine* engine = GetEngine();
  Morphology::CLanguageSupport info;
  engine->GetLanguageSupport(languageId, info);
  engine->OpenStandardDictionary(out, info.parameter);
  return out;
}

const CLanguageIdSet& CWordaneMorphologyHolder::GetDictionaryLanguages() {
  CHolderState& state = State();
  if (state.computed) return state.fullSupport;
  Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
  // Takes its own use, so callers need none; with no other user, the engine lives just for this
  // call. It stands outside the try block because a failed AddRef leaves nothing to give back.
  AddRef();
  CLanguageIdSet languages;
  try {
    Morphology::IEngine* engine = GetEngine();
    for (Glyphbase::TLanguageId id : Languages::GetValidIds()) {
      Morphology::CLanguageSupport info;
      engine->GetLanguageSupport(id, info);
      if (info.level >= 2) languages.Add(id);
    }
  } catch (...) {
    // The use taken here goes back whatever the engine raised.
    Release();
    throw;
  }
  // Stored only after the whole loop succeeds, so after a failure the next call computes the set
  // again.
  state.fullSupport = std::move(languages);
  state.computed = true;
  Release();
  return state.fullSupport;
}

int CWordaneMorphologyHolder::UseCount() { return State().uses; }

// Clears just the language cache; the use count and live objects stay.
void CWordaneMorphologyHolder::ResetForTests() {
  CHolderState& state = State();
  state.fullSupport.DeleteAll();
  state.computed = false;
}

void RegisterMorphologyHolderSessionEntry() {
  // The owner test makes repeated calls harmless: the entry is added once.
  if (g_sessionEntry.Owner() == nullptr) SessionInitializers.Add(&g_sessionEntry);
}

void UnregisterMorphologyHolderSessionEntry() {
  if (g_sessionEntry.Owner() != nullptr) g_sessionEntry.Owner()->Remove(&g_sessionEntry);
}
