// The process-wide recognition session: the parameters pool, the page
// statistics and the session identifier. It lives in the session heap; every
// request gets a request heap of its own, freed at once at its end.
#pragma once

#include "Scriptor/Scriptor/PageStatistics.h"
#include "Scriptor/Scriptor/RecognizerParamsPool.h"
#include "inc/RecognizerSession.h"

#include "corvel/Memory.h"
#include "os/Guid.h"

class CHandPrintedRecognizerSession {
public:
  // The page loop of a request: runs with the request heap current and
  // answers true when it reached the end of the blocks. The page driver
  // installs its own; without it a request walks no blocks.
  using TRecognizeBlocks = bool (*)(const Corv::CArray<IRecognizerBlock*>& blocks, IRecognizerCallback* callback,
                                    Corv::IMemoryManager* callerManager);

  // Makes the one session of the process (a second one is an internal error,
  // "Scriptor/RecognizerSession" line 49) and runs the session initialiser list.
  static void Create();
  // Releases the pool, undoes the session list and frees the session heap.
  // Never throws: failures are reported as warnings and set the module error flag.
  static void Destroy() noexcept;
  // The session, or null.
  static CHandPrintedRecognizerSession* Get();

  virtual ~CHandPrintedRecognizerSession();

  Corv::i32 AddParams(IRecognizerParams* params);
  bool ReleaseParams(Corv::i32 paramsId, bool keep);
  // True when the page loop stopped before the end of the blocks.
  bool Recognize(const Corv::CArray<IRecognizerBlock*>& blocks, IRecognizerCallback* callback);
  void RecognizeCharacter(Image::IImage* image, Corv::i32 baselineRow, Corv::i32 letterHeight, Corv::i32 paramsId,
                          Corv::u32 flags, Corv::CArray<CCharacterVariantItem>& result);

  // Drops unreferenced pool entries and lets the patterns manager reload
  // the patterns for the graphemes of every field context.
  void PrepareRequest();
  // Makes an entry current: its alternatives flags and its field context.
  void SelectParams(Corv::i32 paramsId);

  CRecognizerParamsPool& Pool() { return pool_; }
  Corv::i32 CurrentParamsId() const { return currentParamsId_; }
  CPageStatistics& PageStatistics() { return pageStatistics_; }
  const Os::Guid& SessionId() const { return sessionId_; }
  bool CharacterAlternatives() const { return characterAlternatives_; }
  bool WordAlternatives() const { return wordAlternatives_; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  CHandPrintedRecognizerSession();

  CRecognizerParamsPool pool_;
  Corv::i32 currentParamsId_ = -1;
  CPageStatistics pageStatistics_;
  Os::Guid sessionId_;
  bool characterAlternatives_ = false;
  bool wordAlternatives_ = false;
};

// Process-wide state of the session unit.
Corv::CHeapManager& SessionHeap();
Corv::CHeapManager& RequestHeap();
// Set while the session is being built and whenever an entry fails.
bool ModuleErrorFlag();
void SetModuleErrorFlag(bool value);
// Installs the page loop; null restores the empty one.
void SetRecognizeBlocksFunction(CHandPrintedRecognizerSession::TRecognizeBlocks function);
