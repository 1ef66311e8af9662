/*
 * Replaces the morphology engine with scripted objects. CScriptedMorphology registers factories
 * for an engine and a request processor; the objects they make record what they are asked in the
 * current script and answer from it. The link is the global g_current, so a CScriptedMorphology
 * has to be alive while engines and processors are created and called, though they may be
 * destroyed after it.
 */
#include "support/MorphologyDoubles.h"

#include "corvel/Exception.h"

#include <cstdlib>

namespace Support {

namespace {

// Not owning: the constructor of CScriptedMorphology sets it and the destructor clears it. One
// script is current at a time.
CScriptedMorphology* g_current = nullptr;

class CEngine final : public Morphology::IEngine {
public:
  // enginesAlive goes down again in the destructor, while enginesMade keeps the total.
  CEngine() {
    ++g_current->enginesAlive;
    ++g_current->enginesMade;
  }
  ~CEngine() override {
    // An engine can outlive the script; the pointer is null by then and the count is skipped.
    if (g_current) --g_current->enginesAlive;
  }
  void GetLanguageSupport(Corv::u16 languageId, Morphology::CLanguageSupport& info) override {
    g_current->languageQueries.push_back(languageId);
    // The hook runs before the lookup, so a level it changes already counts for this query. A
    // language without an entry gets level 0.
    if (g_current->onLanguageSupport) g_current->onLanguageSupport(languageId);
    auto it = g_current->levels.find(languageId);
    info.level = it == g_current->levels.end() ? 0 : it->second;
    info.parameter = languageId;
  }
  void OpenUserDictionary(Corv::CPtr<Morphology::IDictionary>& dictionary, Corv::i32, const Corv::CUnicodeString&,
                          const Corv::CUnicodeString&, const Corv::CUnicodeString& name) override {
    g_current->userDictionaries.push_back(name);
    // The prefix shows which call opened the dictionary: "user:" here, while standard parameter 9
    // gives "standard:9".
    dictionary = new CScriptedDictionary(u"user:" + name);
  }
  void OpenStandardDictionary(Corv::CPtr<Morphology::IDictionary>& dictionary, Corv::u32 parameter) override {
    dictionary = new CScriptedDictionary(u"standard:" + Corv::CUnicodeString::FromAscii(std::to_string(parameter)));
  }
};

class CRequest final : public Morphology::IRecognitionRequest {
public:
  void AddWord(const Corv::CUnicodeString& text, Corv::i32 quality, Corv::u16) override {
    g_current->addedWords.emplace_back(text, quality);
  }
};

class CProcessor final : public Morphology::IRecognitionRequestProcessor {
public:
  CProcessor() { ++g_current->processorsAlive; }
  ~CProcessor() override {
    if (g_current) --g_current->processorsAlive;
  }
  void Process(const Morphology::CRecognitionRequest& r, Morphology::IRecognitionRequestCallback* c) override {
    Run(r, c, false);
  }
  void ProcessWide(const Morphology::CRecognitionRequest& r, Morphology::IRecognitionRequestCallback* c) override {
    Run(r, c, true);
  }
  void CreateRecognitionRequest(Corv::CPtr<Morphology::IRecognitionRequest>& request) override {
    request = new CRequest();
  }

private:
  // Serves both Process and ProcessWide. The request is first copied into a CScriptedCall that
  // owns its strings, so the log stays valid after the request is gone.
  static void Run(const Morphology::CRecognitionRequest& request, Morphology::IRecognitionRequestCallback* callback,
                  bool wide) {
    CScriptedCall call{wide, request.mode, {}, {}};
    for (int l = 0; l < request.languageCount; ++l) {
      Corv::CUnicodeString name;
      request.languages[l]->GetName(name);
      call.languages.push_back(name);
    }
    for (int w = 0; w < request.wordCount; ++w) {
      call.words.emplace_back();
      for (int p = 0; p < request.words[w].positionCount; ++p) call.words.back().push_back(request.words[w].positions[p]);
    }
    // Taken before the call is logged, so the first call has index 0.
    const int index = static_cast<int>(g_current->calls.size());
    // Logged before the script answers, so the call is on record even when no answer function is
    // set, and the function already finds it in calls.
    g_current->calls.push_back(call);
    if (!g_current->answer) return;
    for (const CScriptedResult& answer : g_current->answer(call, index)) {
      // The result only points to this string and to the answer's spans. The string lives for one
      // pass of the loop, so a callback that needs it later has to copy it.
      const Corv::CUnicodeString word(answer.word);
      Morphology::CRecognitionResult result;
      result.quality = answer.quality;
      result.wordIndex = answer.wordIndex;
      result.kind = answer.kind;
      result.spans = answer.spans.empty() ? nullptr : answer.spans.data();
      result.spanCount = static_cast<Corv::i32>(answer.spans.size());
      result.word = &word;
      result.flags = answer.flags;
      result.category = answer.category;
      callback->OnResult(result);
    }
  }
};

// The cast picks the interface first, so the returned IObject is the one that belongs to that
// interface.
Corv::IObject* CreateEngine() { return static_cast<Morphology::IEngine*>(new CEngine()); }
Corv::IObject* CreateProcessor() { return static_cast<Morphology::IRecognitionRequestProcessor*>(new CProcessor()); }

} // namespace

CScriptedMorphology::CScriptedMorphology() {
  // Set before the factories are registered, because the constructors they call use g_current
  // without a check.
  g_current = this;
  Corv::RegisterCreateObjectFunction(&CreateEngine, typeid(CEngine), Morphology::ENGINE_CLASS);
  Corv::RegisterCreateObjectFunction(&CreateProcessor, typeid(CProcessor), Morphology::REQUEST_PROCESSOR_CLASS);
}

CScriptedMorphology::~CScriptedMorphology() {
  // The factories go first, so they are no longer registered when the pointer they depend on
  // becomes null.
  Corv::UnregisterCreateObjectFunction(Morphology::REQUEST_PROCESSOR_CLASS);
  Corv::UnregisterCreateObjectFunction(Morphology::ENGINE_CLASS);
  g_current = nullptr;
}

// Requires a living CScriptedMorphology, as the pointer is not checked.
CScriptedMorphology& CScriptedMorphology::Current() { return *g_current; }

Corv::ModuleHandle LoadMorphologyEngine() {
  return Corv::LoadModule(Corv::CUnicodeString::FromUtf8(SCRIPTOR_MODULE_DIR "/MorphologyEngine.dll"));
}

} // namespace Support
