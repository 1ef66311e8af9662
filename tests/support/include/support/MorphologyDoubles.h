// A scripted morphology engine, registered under the engine's two names for
// the life of a scope: support levels by language, answers by request, a
// record of the calls, and counts of the objects alive. Also the request
// language over an engine dictionary that engine tests hand in, and the
// loading of the real engine module by absolute path.
#pragma once

#include "morphology/EngineInterface.h"

#include "corvel/Module.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Support {

// A request language over a dictionary, with an alphabet and a name.
class CRequestLanguage final : public Morphology::IRecRequestLanguage {
public:
  CRequestLanguage(Morphology::IDictionary* dictionary, Corv::CUnicodeSet alphabet, Corv::CUnicodeString name = u"test")
      : dictionary_(dictionary), alphabet_(std::move(alphabet)), name_(std::move(name)) {}
  Morphology::IDictionary* GetDictionary() const override { return dictionary_.get(); }
  const Corv::CUnicodeSet* GetAlphabet() const override { return &alphabet_; }
  void GetName(Corv::CUnicodeString& name) const override { name = name_; }

private:
  Corv::CPtr<Morphology::IDictionary> dictionary_;
  Corv::CUnicodeSet alphabet_;
  Corv::CUnicodeString name_;
};

// A dictionary of the scripted engine: its language or user name.
class CScriptedDictionary final : public Morphology::IDictionary {
public:
  explicit CScriptedDictionary(Corv::CUnicodeString name) : name_(std::move(name)) {}
  void CreateMachine(Corv::CPtr<IMachine>& machine, Corv::i32, Corv::i32) override { machine = nullptr; }
  const Corv::CUnicodeString& Name() const { return name_; }

private:
  Corv::CUnicodeString name_;
};

// One engine answer: the fields of a result record.
struct CScriptedResult {
  Corv::i32 quality = 100;
  Corv::i32 wordIndex = 0;
  Corv::u32 kind = 0;
  std::u16string word;
  std::vector<Morphology::CResultSpan> spans;
  Corv::u32 flags = 2;
  Corv::u8 category = 0;
};

// One call of Process or ProcessWide as the engine saw it.
struct CScriptedCall {
  bool wide = false;
  Corv::u32 mode = 0;
  std::vector<Corv::CUnicodeString> languages; // the request languages' names
  std::vector<std::vector<std::u16string>> words;
};

class CScriptedMorphology {
public:
  CScriptedMorphology();
  ~CScriptedMorphology();
  CScriptedMorphology(const CScriptedMorphology&) = delete;
  CScriptedMorphology& operator=(const CScriptedMorphology&) = delete;

  static CScriptedMorphology& Current();

  std::map<Corv::u16, Corv::i32> levels;                 // support level by language id
  std::function<void(Corv::u16)> onLanguageSupport;      // may throw
  // The answers of a call, by the call's index (from 0).
  std::function<std::vector<CScriptedResult>(const CScriptedCall&, int)> answer;
  std::vector<CScriptedCall> calls;
  std::vector<Corv::u16> languageQueries;
  std::vector<Corv::CUnicodeString> userDictionaries;    // names opened
  std::vector<std::pair<Corv::CUnicodeString, Corv::i32>> addedWords;
  int enginesAlive = 0;
  int processorsAlive = 0;
  int enginesMade = 0;
};

// Loads MorphologyEngine.dll from the build's module folder (absolute path).
Corv::ModuleHandle LoadMorphologyEngine();

} // namespace Support
