// The creatable recognition session ("HandprintedRecognizerSession").
#pragma once

#include "inc/RecognizerSession.h"

// The object handed to the host. It holds no state: constructing it creates
// the one session of the process, destroying it destroys the session, and its
// operations forward to the session. AddParams, ReleaseParams, Recognize, the
// construction and the destruction turn hardware faults into framework
// exceptions.
class CHPRecognizerSessionHolder : public IRecognizerSession {
public:
  CHPRecognizerSessionHolder();
  ~CHPRecognizerSessionHolder() override;

  Corv::i32 AddParams(IRecognizerParams* params) override;
  bool ReleaseParams(Corv::i32 paramsId, bool keep) override;
  bool Recognize(const Corv::CArray<IRecognizerBlock*>& blocks, IRecognizerCallback* callback,
                 Corv::u32 reserved1, Corv::u32 reserved2) override;
  void RecognizeCharacter(Image::IImage* image, Corv::i32 baselineRow, Corv::i32 letterHeight,
                          Corv::i32 paramsId, Corv::u32 flags,
                          Corv::CArray<CCharacterVariantItem>& result) override;
  void Reserved4(Corv::u32, Corv::u32) override {}
  void Reserved5(Corv::u32) override {}
  void Reserved6() override {}
  void Reserved7() override {}
};

inline constexpr const char* RECOGNIZER_SESSION_CLASS = "HandprintedRecognizerSession";

void RegisterRecognizerSession();
void UnregisterRecognizerSession();
