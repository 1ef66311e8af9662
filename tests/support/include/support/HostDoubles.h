// Host-side doubles: the host's own parameter objects and text languages,
// registered under test names, and an image source that streams prepared
// bytes, as a host hands them to the module.
//
// The parameters and text-language doubles are serialisable and creatable by
// name ("Test.RecognizerParams", "Test.TextLanguage"), so the module can pool
// them and re-create its own copies; call RegisterHostDoubles() first.
#pragma once

#include "host/HostParams.h"
#include "host/ImageSource.h"

#include "corvel/Corvel.h"

#include <vector>

namespace Support {

inline constexpr const char* TEST_PARAMS_CLASS = "Test.RecognizerParams";
inline constexpr const char* TEST_TEXT_LANGUAGE_CLASS = "Test.TextLanguage";

// Registers the creatable doubles (counted: nested calls are fine).
void RegisterHostDoubles();
void UnregisterHostDoubles();

class CTestTextLanguage : public ScriptorHost::CHostTextLanguage {};

// The host's parameters with text type 0, an empty flag list (GetFlags gives
// null) and every flags word stored.
class CTestRecognizerParams : public ScriptorHost::CHostRecognizerParams {
public:
  CTestRecognizerParams();
  CTestTextLanguage& TextLanguage();

private:
  // The stored form of the doubles has no allowed characters.
  using CHostRecognizerParams::SetAllowedCharacters;
};

// The host's image source over a white page, streaming prepared chunks of
// bytes (well-formed or not) in place of the page, and recording what it was
// asked for. It offers no gray or colour stream unless told.
class CTestImageSource : public ScriptorHost::CHostImageSource {
public:
  struct CRequest {
    Corv::CRect Rect;  // bounding rectangle of the region (empty without one)
    Corv::i32 Format;
    Corv::i32 BlockValue;
    Corv::i32 Limit;
  };

  explicit CTestImageSource(Corv::i32 width = 0, Corv::i32 height = 0, Corv::i32 resolution = 300);
  // Sends every chunk of the asked format in order; answers whether it had any.
  bool ReadImage(const IRecognizerBlockImage* region, IRecognizerImageCallback* callback,
                 Corv::i32 format, Corv::i32 blockValue, Corv::i32 limit) override;

  void AddChunk(Corv::i32 format, std::vector<Corv::u8> bytes);
  const std::vector<CRequest>& Requests() const { return requests_; }

private:
  struct CChunk {
    Corv::i32 Format;
    std::vector<Corv::u8> Bytes;
  };
  std::vector<CChunk> chunks_;
  std::vector<CRequest> requests_;
};

} // namespace Support
