// One dictionary as the morphology engine sees it in a request: the engine's
// dictionary object, the alphabet of its language, a descriptive name and the
// host's weight. Made from a host dictionary description of kind 1
// (standard) or 2 (user).
#pragma once

#include "inc/RecognizerParams.h"
#include "morphology/EngineInterface.h"

class CMorphologyDictionaryDescription final : public Morphology::IRecRequestLanguage {
public:
  static constexpr const char* kSource = "Context\\MorphologyDictionaryDescription";

  // A negative weight is the internal error line 27, a kind other than 1 or 2
  // line 39; engine errors propagate.
  CMorphologyDictionaryDescription(const IDictionaryDescription& description, const Corv::CUnicodeSet& alphabet,
                                   const Corv::CUnicodeString& name);

  Morphology::IDictionary* GetDictionary() const override { return dictionary_.get(); }
  const Corv::CUnicodeSet* GetAlphabet() const override { return &alphabet_; }
  void GetName(Corv::CUnicodeString& name) const override { name = name_; }

  Corv::i32 Weight() const { return weight_; }
  const Corv::CUnicodeString& Name() const { return name_; }
  // The dictionary's machine (the engine's CreateMachine with 0 and 2).
  Corv::CPtr<IMachine> CreateMachine() const;

private:
  // The language id must be valid (line 65).
  void SetStandardDictionary(Corv::u16 languageId);
  // The name must not be empty (line 76).
  void SetUserDictionary(const Corv::CUnicodeString& name);

  Corv::CPtr<Morphology::IDictionary> dictionary_;
  Corv::CUnicodeSet alphabet_;
  Corv::CUnicodeString name_;
  Corv::i32 weight_ = 0;
};
