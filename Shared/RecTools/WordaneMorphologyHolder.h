// The process-wide holder of the morphology engine: it creates the engine and
// its request processor by name on first use, keeps them while anybody holds
// a use, and releases both when the last use goes. It also answers once per
// process which languages the engine supports with full dictionaries.
#pragma once

#include "Shared/UnSup/LanguageIdSet.h"
#include "morphology/EngineInterface.h"

class CWordaneMorphologyHolder {
public:
  static constexpr const char* kSource = "RecTools\\WordaneMorphologyHolder";

  // Takes a use; an unbalanced count is an internal error (lines 81, 83).
  static void AddRef();
  // Gives a use back; the last one releases the request processor, then the
  // engine (lines 90, 92).
  static void Release();
  // Both need a use (lines 103, 119); created under the default manager
  // (lines 110, 127 when creation yields nothing).
  static Morphology::IEngine* GetEngine();
  static Morphology::IRecognitionRequestProcessor* GetRecRequestProcessor();
  // The engine's standard dictionary of a language, into out.
  static Corv::CPtr<Morphology::IDictionary>& CreateDictionary(Corv::u16 languageId,
                                                              Corv::CPtr<Morphology::IDictionary>& out);
  // The languages of full support (level 2 or more), computed once per process.
  static const CLanguageIdSet& GetDictionaryLanguages();

  static int UseCount();
  // Forgets the computed set (tests only).
  static void ResetForTests();
};

// The session-list entry that holds a use for the whole session.
void RegisterMorphologyHolderSessionEntry();
void UnregisterMorphologyHolderSessionEntry();
