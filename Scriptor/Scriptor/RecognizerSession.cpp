/*
 * Gives the host a creatable object whose lifetime is that of the process-wide recognition
 * session. The constructor creates the session, the operations forward to it, and the destructor
 * destroys it. Registering the class also sets up the patterns manager, which has to be there
 * first and go last.
 */
#include "Scriptor/Scriptor/RecognizerSession.h"

#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"

#include "Toolvane/SehException.h"
#include "corvel/Exception.h"
#include "os/StructuredException.h"

#include <typeinfo>
#include <utility>

namespace {

Corv::IObject* CreateSessionHolder() { return new CHPRecognizerSessionHolder; }

// Dereferences without a check, so it may be used only between Create and Destroy, that is, while
// a holder exists.
CHandPrintedRecognizerSession& Session() { return *CHandPrintedRecognizerSession::Get(); }

// The decltype(auto) return type passes the call's result through unchanged, including void.
template <class F> decltype(auto) Guarded(F&& call) {
  return Os::GuardedCall(Toolvane::TranslateSehException, std::forward<F>(call));
}

} // namespace

CHPRecognizerSessionHolder::CHPRecognizerSessionHolder() {
  Guarded([] { CHandPrintedRecognizerSession::Create(); });
}

CHPRecognizerSessionHolder::~CHPRecognizerSessionHolder() {
  try {
    // An exception must not leave a destructor, as that would end the process. The failure is
    // recorded in the module error flag instead, and the exception, caught by pointer, is freed by
    // Delete.
    Guarded([] { CHandPrintedRecognizerSession::Destroy(); });
  } catch (Corv::CException* e) {
    SetModuleErrorFlag(true);
    e->Delete();
  }
}

Corv::i32 CHPRecognizerSessionHolder::AddParams(IRecognizerParams* params) {
  return Guarded([&] { return Session().AddParams(params); });
}

bool CHPRecognizerSessionHolder::ReleaseParams(Corv::i32 paramsId, bool keep) {
  return Guarded([&] { return Session().ReleaseParams(paramsId, keep); });
}

bool CHPRecognizerSessionHolder::Recognize(const Corv::CArray<IRecognizerBlock*>& blocks,
                                           IRecognizerCallback* callback, Corv::u32, Corv::u32) {
  return Guarded([&] { return Session().Recognize(blocks, callback); });
}

void CHPRecognizerSessionHolder::RecognizeCharacter(Image::IImage* image, Corv::i32 baselineRow,
                                                    Corv::i32 letterHeight, Corv::i32 paramsId, Corv::u32 flags,
                                                    Corv::CArray<CCharacterVariantItem>& result) {
  Session().RecognizeCharacter(image, baselineRow, letterHeight, paramsId, flags, result);
}

// The session unit registers the recogniser's patterns manager with it.
void RegisterRecognizerSession() {
  RegisterRecognizerPatternsManager();
  try {
    Corv::RegisterCreateObjectFunction(CreateSessionHolder, typeid(CHPRecognizerSessionHolder),
                                       RECOGNIZER_SESSION_CLASS);
  } catch (...) {
    // Undoes the first step, so a failed registration leaves no manager behind and can be tried
    // again.
    UnregisterRecognizerPatternsManager();
    throw;
  }
}

void UnregisterRecognizerSession() {
  // The class is withdrawn first, so no new session can be created by name while the patterns
  // manager is taken down.
  Corv::UnregisterCreateObjectFunction(RECOGNIZER_SESSION_CLASS);
  UnregisterRecognizerPatternsManager();
}
