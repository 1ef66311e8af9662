// The recogniser's patterns manager: loads pattern sets per kind, set name
// and pattern list from the shared files sub-folder "StandardPatterns", keeps
// them in the patterns heap, and at the start of every request decides
// whether the loaded sets still fit the graphemes the pooled fields need.
#pragma once

#include "Shared/RecTools/PatternsManager.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"
#include "corvel/Setup.h"

class CRecognizerPatternsManager;

// A handle of one loaded set. Handles of the recogniser's sets live in the
// patterns heap and on the manager's handle list; check-mark handles live in
// the manager's own heap.
class CRecognizerPatternsHandle : public CPatternsHandle {
public:
  // Takes the patterns.
  CRecognizerPatternsHandle(CPatterns* patterns, const Corv::CString& kindName, const Corv::CString& setName,
                            const CPatternList& filter);
  ~CRecognizerPatternsHandle() override;

  // Internal error ("Scriptor/Scriptor/RecognizerPatternsManager" line 41) without patterns.
  CPatterns& GetPatterns() override;
  // Not supported: internal errors (lines 52, 54 and 56).
  Corv::CPtr<CPatternsHandle> CreateFiltered(const CPatternList& list) override;
  void Reserved4(void* argument) override;
  void Reserved5(void* argument) override;

  const Corv::CString& KindName() const { return kindName_; }
  const Corv::CString& SetName() const { return setName_; }
  const CPatternList& Filter() const { return filter_; }

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

private:
  friend class CRecognizerPatternsManager;
  CPatterns* patterns_;
  Corv::CString kindName_;
  Corv::CString setName_;
  CPatternList filter_;
  // The handle list, while the handle is on it.
  CRecognizerPatternsManager* list_ = nullptr;
  CRecognizerPatternsHandle* previous_ = nullptr;
  CRecognizerPatternsHandle* next_ = nullptr;
};

class CRecognizerPatternsManager : public CPatternsManager {
public:
  CRecognizerPatternsManager();
  // Releases the check-mark handles, empties the manager and frees its heaps.
  ~CRecognizerPatternsManager() override;

  Corv::CPtr<CPatternsHandle> GetPatternsHandle(const Corv::CString& kindName, const Corv::CString& setName,
                                                const CPatternList* list) override;
  // The structural code of the "Structural" patterns gives the writing styles.
  const CWritingStyleList* GetWritingStyles() override;

  // The patterns of the set "Handprinted" of a kind, through a cached handle.
  CPatterns& GetStructuralPatterns() { return GetPatterns(PATTERNS_KIND_STRUCTURAL, structural_); }
  CPatterns& GetErrorPatterns() { return GetPatterns(PATTERNS_KIND_ERROR, error_); }

  // The request-start check: reloads when the loaded sets do not cover the
  // graphemes, cover too many more, or "ForcePatternsReload" is on.
  void PrepareForGraphemes(const CGridSet& graphemes);
  // Releases the cached handles; no handle of the list may stay alive
  // (internal error "Scriptor/RecognizerPatternsManager" line 325).
  void Reset();
  // Under the own heap: releases the check-mark handles, last first.
  void ReleaseCheckmarkHandles();

  const CPatternList& CurrentFilter() const { return currentFilter_; }
  int LiveHandleCount() const;
  Corv::CHeapManager& PatternsHeap() { return patternsHeap_; }
  Corv::CHeapManager& OwnHeap() { return ownHeap_; }

  // The path of a set's pattern file. Set names are refused (the framework's
  // bad-argument error) unless they consist of letters, digits and "_" only,
  // so that no name leads outside the patterns folder.
  Corv::CUnicodeString PatternFilePath(const CPatternsKindInfo& kind, const Corv::CString& setName);

  // The module initialiser-list step: empties the manager under the
  // patterns heap, then frees the heap.
  void Deinitialize();

private:
  friend class CRecognizerPatternsHandle;
  CPatterns& GetPatterns(const char* kindName, Corv::CPtr<CPatternsHandle>& slot);
  Corv::CPtr<CPatternsHandle> MakeHandle(const Corv::CString& kindName, const Corv::CString& setName,
                                         const CPatternList& filter);
  void Link(CRecognizerPatternsHandle* handle);
  void Unlink(CRecognizerPatternsHandle* handle);
  const Corv::CUnicodeString& PatternsFolder();

  Corv::CHeapManager ownHeap_;
  CPatternList currentFilter_;
  CRecognizerPatternsHandle* first_ = nullptr;
  CRecognizerPatternsHandle* last_ = nullptr;
  Corv::CArray<Corv::CPtr<CPatternsHandle>> checkmarkHandles_;
  Corv::CPtr<CPatternsHandle> structural_;
  Corv::CPtr<CPatternsHandle> error_;
  Corv::CHeapManager patternsHeap_;
  // Made under the default manager, so that no heap a reload frees holds it.
  Corv::CUnicodeString* folder_ = nullptr;
};

// "Scribal\Control" "ForcePatternsReload".
extern const Corv::CCacheSetup<bool> ForcePatternsReload;

// The module's manager, or null outside the loaded module.
CRecognizerPatternsManager* GetRecognizerPatternsManager();
// Makes the module's manager and adds its step to the module initialiser
// list; Unregister undoes both.
void RegisterRecognizerPatternsManager();
void UnregisterRecognizerPatternsManager();
