// The morphology engine as the module reaches it by name: "MorphologyEngine.5"
// (IEngine, and IUserDictionaryRegistry for the host) and
// "MorphologyEngine.5.RecRequestProcessor" (IRecognitionRequestProcessor).
// The request and result records are plain structs passed by address.
#pragma once

#include "morphology/MachineInterface.h"

#include "corvel/Object.h"
#include "corvel/String.h"

#define MORPHOLOGY_API __attribute__((visibility("default")))

namespace Morphology {

inline constexpr const char* ENGINE_CLASS = "MorphologyEngine.5";
inline constexpr const char* REQUEST_PROCESSOR_CLASS = "MorphologyEngine.5.RecRequestProcessor";

// Support of a language: level 0 none, 1 partial, 2 or more full; the
// parameter goes to OpenStandardDictionary.
struct CLanguageSupport {
  Corv::i32 level = 0;
  Corv::u32 parameter = 0;
};

// A dictionary of the engine.
class MORPHOLOGY_API IDictionary : public virtual Corv::IObject {
public:
  // A machine reading the dictionary's words (reserved values 0 and 2).
  virtual void CreateMachine(Corv::CPtr<IMachine>& machine, Corv::i32 reserved, Corv::i32 kind) = 0;
};

class MORPHOLOGY_API IEngine : public virtual Corv::IObject {
public:
  virtual void GetLanguageSupport(Corv::u16 languageId, CLanguageSupport& info) = 0;
  // Only names registered through IUserDictionaryRegistry resolve; any other
  // name raises ERR_BAD_ARGUMENT.
  virtual void OpenUserDictionary(Corv::CPtr<IDictionary>& dictionary, Corv::i32 reserved,
                                  const Corv::CUnicodeString& folder, const Corv::CUnicodeString& file,
                                  const Corv::CUnicodeString& name) = 0;
  virtual void OpenStandardDictionary(Corv::CPtr<IDictionary>& dictionary, Corv::u32 parameter) = 0;
};

// The host names its user dictionaries here: a name and its word list.
class MORPHOLOGY_API IUserDictionaryRegistry : public virtual Corv::IObject {
public:
  virtual void RegisterUserDictionary(const Corv::CUnicodeString& name, const Corv::CUnicodeString* words,
                                      int count) = 0;
};

// One dictionary of a request, implemented by the caller.
class MORPHOLOGY_API IRecRequestLanguage : public virtual Corv::IObject {
public:
  virtual IDictionary* GetDictionary() const = 0;
  virtual const Corv::CUnicodeSet* GetAlphabet() const = 0;
  virtual void GetName(Corv::CUnicodeString& name) const = 0;
};

// A word of a request: per position the zero-terminated candidate string.
struct CRequestWord {
  Corv::i32 positionCount = 0;
  char16_t** positions = nullptr;
};

// Modes: 0 (and 1) whole words; 2 letter runs between digits and joining
// marks, each joint marked by a span {tag 1, length 1}.
struct CRecognitionRequest {
  Corv::i32 languageCount = 0;
  Corv::i32 languageCapacity = 0;
  Corv::CPtr<IRecRequestLanguage>* languages = nullptr;
  Corv::CPtr<Corv::IObject> context;
  Corv::u32 mode = 0;
  Corv::i32 wordCount = 0;
  const CRequestWord* words = nullptr;
};

struct CResultSpan {
  Corv::u32 tag = 0;
  Corv::i32 start = 0;
  Corv::i32 length = 0;
};

// One match. Kind 3: the reading is a word only with a period after it.
struct CRecognitionResult {
  Corv::i32 quality = 0;
  Corv::i32 wordIndex = 0;
  Corv::u32 kind = 0;
  const CResultSpan* spans = nullptr;
  Corv::i32 spanCount = 0;
  const Corv::CUnicodeString* word = nullptr;
  Corv::u32 flags = 0;
  Corv::u8 category = 0;
};

class MORPHOLOGY_API IRecognitionRequestCallback : public virtual Corv::IObject {
public:
  virtual void OnResult(const CRecognitionResult& result) = 0;
};

// Words the caller has read well, found later at the quality given.
class MORPHOLOGY_API IRecognitionRequest : public virtual Corv::IObject {
public:
  virtual void AddWord(const Corv::CUnicodeString& text, Corv::i32 quality, Corv::u16 languageId) = 0;
};

class MORPHOLOGY_API IRecognitionRequestProcessor : public virtual Corv::IObject {
public:
  virtual void Process(const CRecognitionRequest& request, IRecognitionRequestCallback* callback) = 0;
  // As Process; "UNKNOWN" matches any letter of the language at a lower
  // quality.
  virtual void ProcessWide(const CRecognitionRequest& request, IRecognitionRequestCallback* callback) = 0;
  virtual void CreateRecognitionRequest(Corv::CPtr<IRecognitionRequest>& request) = 0;
};

} // namespace Morphology
