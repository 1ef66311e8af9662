/*
 * Builds, serves and tears down the single recognition session of the process. Create has to come
 * first, and requests then go through the object that Get returns. The request entries switch to
 * the session heap, and Recognize puts the request heap on top of it for the page loop. Both
 * recognition paths pass through PrepareRequest, which matches the loaded patterns to the
 * parameters pool.
 */
#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"

#include "Scriptor/Scriptor/CharRecognizer.h"
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"
#include "Shared/RecTools/InitializerList.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "Scriptor/RecognizerSession";

CHandPrintedRecognizerSession* session = nullptr;
bool moduleErrorFlag = false;

// Answers true, so Recognize reports no early stop when no page loop is installed.
bool WalkNoBlocks(const Corv::CArray<IRecognizerBlock*>&, IRecognizerCallback*, Corv::IMemoryManager*) {
  return true;
}

CHandPrintedRecognizerSession::TRecognizeBlocks recognizeBlocks = WalkNoBlocks;

// Deletes the exception, so the caller must not use it afterwards. A failure while warning is
// swallowed because Destroy may not throw.
void ReportWarning(Corv::CException* e) noexcept {
  try {
    Corv::Warning(e);
  } catch (...) {
  }
  e->Delete();
}

} // namespace

Corv::CHeapManager& SessionHeap() {
  static Corv::CHeapManager heap;
  return heap;
}

Corv::CHeapManager& RequestHeap() {
  static Corv::CHeapManager heap;
  return heap;
}

bool ModuleErrorFlag() { return moduleErrorFlag; }
void SetModuleErrorFlag(bool value) { moduleErrorFlag = value; }

void SetRecognizeBlocksFunction(CHandPrintedRecognizerSession::TRecognizeBlocks function) {
  recognizeBlocks = function != nullptr ? function : WalkNoBlocks;
}

CHandPrintedRecognizerSession::CHandPrintedRecognizerSession() {
  Corv::i32 result = Os::CreateGuid(&sessionId_);
  if (result != Os::GUID_OK) {
    Corv::ThrowCOMException(static_cast<Corv::u32>(result), nullptr, true);
  }
}

CHandPrintedRecognizerSession::~CHandPrintedRecognizerSession() = default;

void CHandPrintedRecognizerSession::Create() {
  if (session != nullptr) CORV_INTERNAL_ERROR(kSource, 49);
  try {
    Corv::CMemoryManagerSwitcher sessionHeap(&SessionHeap());
    // Raised before the work starts, so a failed creation leaves it set.
    moduleErrorFlag = true;
    session = new CHandPrintedRecognizerSession;
    SessionInitializers.DoInitialization();
    moduleErrorFlag = false;
  } catch (...) {
    // A session that exists means a later step failed and needs the full teardown; with none, the
    // constructor threw and only the heap is left to free.
    if (session != nullptr) {
      Destroy();
    } else {
      SessionHeap().Destroy();
    }
    throw;
  }
}

void CHandPrintedRecognizerSession::Destroy() noexcept {
  if (session == nullptr) {
    try {
      CORV_INTERNAL_ERROR(kSource, 55);
    } catch (Corv::CException* e) {
      ReportWarning(e);
    }
    return;
  }
  try {
    Corv::CMemoryManagerSwitcher sessionHeap(&SessionHeap());
    // A pool failure is caught on its own so that deinitialisation and the delete still run.
    bool poolFailed = false;
    try {
      session->pool_.ReleaseAll();
    } catch (Corv::CException* e) {
      ReportWarning(e);
      poolFailed = true;
    }
    SessionInitializers.DoDeinitialization();
    if (poolFailed) moduleErrorFlag = true;
    delete session;
  } catch (Corv::CException* e) {
    moduleErrorFlag = true;
    ReportWarning(e);
  } catch (...) {
    moduleErrorFlag = true;
  }
  // Reached on success and failure alike, after the switcher has left its scope, so the session
  // heap is no longer current when it is destroyed.
  session = nullptr;
  SessionHeap().Destroy();
}

CHandPrintedRecognizerSession* CHandPrintedRecognizerSession::Get() { return session; }

Corv::i32 CHandPrintedRecognizerSession::AddParams(IRecognizerParams* params) {
  try {
    Corv::CMemoryManagerSwitcher sessionHeap(&SessionHeap());
    return pool_.AddParams(params);
  } catch (...) {
    moduleErrorFlag = true;
    throw;
  }
}

bool CHandPrintedRecognizerSession::ReleaseParams(Corv::i32 paramsId, bool keep) {
  try {
    Corv::CMemoryManagerSwitcher sessionHeap(&SessionHeap());
    return pool_.ReleaseParams(paramsId, keep);
  } catch (...) {
    moduleErrorFlag = true;
    throw;
  }
}

bool CHandPrintedRecognizerSession::Recognize(const Corv::CArray<IRecognizerBlock*>& blocks,
                                              IRecognizerCallback* callback) {
  bool reachedEnd = true;
  try {
    pageStatistics_.Reset();
    // Must be read before the first switch, which changes the current manager.
    Corv::IMemoryManager* callerManager = Corv::CurrentManager();
    Corv::CMemoryManagerSwitcher sessionHeap(&SessionHeap());
    // Runs before the request heap becomes current, so its allocations are not lost when that heap
    // is destroyed.
    PrepareRequest();
    {
      Corv::CMemoryManagerSwitcher requestHeap(&RequestHeap());
      reachedEnd = recognizeBlocks(blocks, callback, callerManager);
    }
    RequestHeap().Destroy();
  } catch (...) {
    RequestHeap().Destroy();
    moduleErrorFlag = true;
    throw;
  }
  return !reachedEnd;
}

// Works in the session heap without a request heap, and exceptions pass through without setting
// the module error flag.
void CHandPrintedRecognizerSession::RecognizeCharacter(Image::IImage* image, Corv::i32 baselineRow,
                                                       Corv::i32 letterHeight, Corv::i32 paramsId, Corv::u32 flags,
                                                       Corv::CArray<CCharacterVariantItem>& result) {
  Corv::IMemoryManager* callerManager = Corv::CurrentManager();
  Corv::CMemoryManagerSwitcher sessionHeap(&SessionHeap());
  PrepareRequest();
  SelectParams(paramsId);
  const CCharacterImage character(image, baselineRow, letterHeight, flags);
  RecognizeSingleCharacter(character, result, callerManager);
}

void CHandPrintedRecognizerSession::PrepareRequest() {
  // Unreferenced entries go first, so their graphemes do not enter the union.
  pool_.RemoveUnreferenced();
  CGridSet graphemes = pool_.UniteGraphemeSets();
  CRecognizerPatternsManager* manager = GetRecognizerPatternsManager();
  if (manager == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  manager->PrepareForGraphemes(graphemes);
}

void CHandPrintedRecognizerSession::SelectParams(Corv::i32 paramsId) {
  CParamsEntry& entry = pool_.GetParamsEntry(paramsId);
  currentParamsId_ = paramsId;
  // Without flag words both alternatives are off; a first word of 0x3000000 turns both on.
  const Corv::u32* words = entry.Params->GetFlags();
  wordAlternatives_ = words != nullptr && (words[0] & 0x2000000u) != 0;
  characterAlternatives_ = words != nullptr && (words[0] & 0x1000000u) != 0;
  pool_.GetContext(paramsId).PrepareForParams(entry.Params.get());
}
