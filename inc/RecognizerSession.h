// The recognition session the host creates by name
// ("HandprintedRecognizerSession") and the host's progress callback.
#pragma once

#include "inc/RecognizerBlock.h"
#include "inc/RecognizerImage.h"
#include "inc/RecognizerParams.h"

#include "corvel/Containers.h"
#include "corvel/Object.h"
#include "corvel/String.h"

// Progress and tips of a request; may be null.
// Slots: 0 OnProgress (false stops the request), 1 OnTip.
class IRecognizerCallback : virtual public Corv::IObject {
public:
  virtual bool OnProgress(Corv::i32 stage, Corv::i32 percent, Corv::i32 blockIndex,
                          Image::IRegion* region) = 0;
  virtual void OnTip(Corv::i32 tip, const Corv::CUnicodeString& text, Corv::i32 value) = 0;
};

// One alternative of a single character: grapheme code and weight.
struct CCharacterVariantItem {
  Corv::i32 Code = 0;
  Corv::i32 Weight = 0;
  Corv::i32 Reserved = 0;
};

// Slots: 0 AddParams, 1 ReleaseParams, 2 Recognize, 3 RecognizeCharacter,
// 4 to 7 do nothing.
class IRecognizerSession : virtual public Corv::IObject {
public:
  // The 1-based id of the pooled parameters.
  virtual Corv::i32 AddParams(IRecognizerParams* params) = 0;
  // True while the entry is still referenced.
  virtual bool ReleaseParams(Corv::i32 paramsId, bool keep) = 0;
  // True when the host stopped the request.
  virtual bool Recognize(const Corv::CArray<IRecognizerBlock*>& blocks, IRecognizerCallback* callback,
                         Corv::u32 reserved1, Corv::u32 reserved2) = 0;
  virtual void RecognizeCharacter(Image::IImage* image, Corv::i32 baselineRow, Corv::i32 letterHeight,
                                  Corv::i32 paramsId, Corv::u32 flags,
                                  Corv::CArray<CCharacterVariantItem>& result) = 0;
  virtual void Reserved4(Corv::u32 first, Corv::u32 second) = 0;
  virtual void Reserved5(Corv::u32 value) = 0;
  virtual void Reserved6() = 0;
  virtual void Reserved7() = 0;
};
