/*
 * Loads pattern sets on demand, shares them through counted handles and drops them when the
 * graphemes in use change. GetPatternsHandle looks for a fitting handle before MakeHandle reads a
 * new set. Check-mark handles are held by the manager in its own heap and outlast a reload; the
 * other handles live in the patterns heap and on a linked list that does not own them. That heap
 * may be freed only after Reset has shown the list to be empty, so PrepareForGraphemes must run
 * while no caller holds such a handle.
 */
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"

#include "Scriptor/Scriptor/ModuleStatic.h"
#include "Shared/RecTools/InitializerList.h"
#include "Shared/RecTools/StructPatternsSelection.h"

#include "corvel/Exception.h"
#include "corvel/Module.h"
#include "glyphbase/Glyphbase.h"

#include <bit>
#include <memory>

namespace {

constexpr const char* kHandleSource = "Scriptor/Scriptor/RecognizerPatternsManager";
constexpr const char* kManagerSource = "Scriptor/RecognizerPatternsManager";

CRecognizerPatternsManager* recognizerPatternsManager = nullptr;

void DeinitializePatternsManager() {
  if (recognizerPatternsManager != nullptr) recognizerPatternsManager->Deinitialize();
}

// There is no initialising step, as patterns are loaded on first use; only the emptying step is
// registered.
CInitializerListEntry patternsManagerEntry(PRIORITY_PATTERNS_MANAGER, nullptr, DeinitializePatternsManager);

// Folds ASCII letters only, so comparing names does not depend on the locale.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const Corv::CString& a, const Corv::CString& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

int CountOf(const CGridSet& set) {
  int count = 0;
  for (int i = 0; i < CGridSet::WordCount; ++i) count += std::popcount(set.Word(i));
  return count;
}

// An empty name fails, and so does one with a dot, slash or backslash: "Set_2" passes, "../Set"
// does not.
bool IsSafeSetName(const Corv::CString& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_') return false;
  }
  return true;
}

} // namespace

const Corv::CCacheSetup<bool> ForcePatternsReload("Scribal\\Control", "ForcePatternsReload", false);

// Handles.

CRecognizerPatternsHandle::CRecognizerPatternsHandle(CPatterns* patterns, const Corv::CString& kindName,
                                                     const Corv::CString& setName, const CPatternList& filter)
    : patterns_(patterns), kindName_(kindName), setName_(setName), filter_(filter) {}

CRecognizerPatternsHandle::~CRecognizerPatternsHandle() {
  delete patterns_;
  // Only handles on the manager's list have list_ set. Check-mark handles never join it, and the
  // manager's destructor clears the pointer in handles that outlive it.
  if (list_ != nullptr) list_->Unlink(this);
}

CPatterns& CRecognizerPatternsHandle::GetPatterns() {
  if (patterns_ == nullptr) CORV_INTERNAL_ERROR(kHandleSource, 41);
  return *patterns_;
}

Corv::CPtr<CPatternsHandle> CRecognizerPatternsHandle::CreateFiltered(const CPatternList&) {
  CORV_INTERNAL_ERROR(kHandleSource, 52);
}

void CRecognizerPatternsHandle::Reserved4(void*) { CORV_INTERNAL_ERROR(kHandleSource, 54); }

void CRecognizerPatternsHandle::Reserved5(void*) { CORV_INTERNAL_ERROR(kHandleSource, 56); }

// The manager.

CRecognizerPatternsManager::CRecognizerPatternsManager() : currentFilter_(GetAllGraphemesPatternList()) {}

CRecognizerPatternsManager::~CRecognizerPatternsManager() {
  // The handles must be released while the heap they were made in still exists.
  ReleaseCheckmarkHandles();
  ownHeap_.Destroy();
  {
    Corv::CMemoryManagerSwitcher patternsHeap(&patternsHeap_);
    structural_ = nullptr;
    error_ = nullptr;
  }
  // Handles still alive (Reset reports them) no longer point back here.
  for (CRecognizerPatternsHandle* handle = first_; handle != nullptr; handle = handle->next_)
    handle->list_ = nullptr;
  first_ = last_ = nullptr;
  patternsHeap_.Destroy();
  delete folder_;
}

Corv::CPtr<CPatternsHandle> CRecognizerPatternsManager::GetPatternsHandle(const Corv::CString& kindName,
                                                                          const Corv::CString& setName,
                                                                          const CPatternList* list) {
  // The name is normalised on a copy first, so the check-mark test and the handle searches all
  // compare the normalised form.
  Corv::CString name = setName;
  NormalizePatternSetName(kindName, name);
  const CPatternList filter = list != nullptr ? *list : GetAllGraphemesPatternList();
  if (name == PATTERNS_SET_CHECKMARK) {
    for (const Corv::CPtr<CPatternsHandle>& held : checkmarkHandles_) {
      auto* handle = static_cast<CRecognizerPatternsHandle*>(held.get());
      if (EqualNoCase(handle->kindName_, kindName) && EqualNoCase(handle->setName_, name)) return held;
    }
    // Made in the own heap because a reload destroys the patterns heap, and these handles must
    // survive that.
    Corv::CMemoryManagerSwitcher ownHeap(&ownHeap_);
    Corv::CPtr<CPatternsHandle> handle = MakeHandle(kindName, name, filter);
    checkmarkHandles_.Add(handle);
    return handle;
  }
  for (CRecognizerPatternsHandle* handle = first_; handle != nullptr; handle = handle->next_) {
    // The intersection equals the request only if the handle's filter covers it. A handle loaded
    // for A, B and C serves a request for A and B, but one loaded for A and B does not serve A, B
    // and C.
    if (EqualNoCase(handle->kindName_, kindName) && EqualNoCase(handle->setName_, name) &&
        IntersectPatternLists(handle->filter_, filter) == filter)
      return Corv::CPtr<CPatternsHandle>(handle);
  }
  Corv::CMemoryManagerSwitcher patternsHeap(&patternsHeap_);
  Corv::CPtr<CPatternsHandle> handle = MakeHandle(kindName, name, filter);
  // The list holds a plain pointer without a reference, so the set is unloaded when the last
  // outside holder lets go, and the handle's destructor unlinks it.
  Link(static_cast<CRecognizerPatternsHandle*>(handle.get()));
  return handle;
}

// Allocates under whichever memory manager is current, so the caller must switch to the right heap
// first.
Corv::CPtr<CPatternsHandle> CRecognizerPatternsManager::MakeHandle(const Corv::CString& kindName,
                                                                   const Corv::CString& setName,
                                                                   const CPatternList& filter) {
  const CPatternsKindInfo& kind = FindPatternKind(kindName);
  Corv::CUnicodeString path = PatternFilePath(kind, setName);
  std::unique_ptr<CPatterns> patterns(kind.Create(setName, path, &filter));
  Corv::CPtr<CPatternsHandle> handle(new CRecognizerPatternsHandle(patterns.get(), kindName, setName, filter));
  // The handle deletes the patterns from here on. Until it was built, the unique_ptr freed them on
  // an exception.
  patterns.release();
  return handle;
}

Corv::CUnicodeString CRecognizerPatternsManager::PatternFilePath(const CPatternsKindInfo& kind,
                                                                 const Corv::CString& setName) {
  if (!IsSafeSetName(setName))
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"pattern set name", Corv::CUnicodeString::FromUtf8(setName));
  Corv::CUnicodeString baseName = Unicode::ToUnicodeString(setName, CodePages::GetId("Latin"));
  // Only the file name is shortened to eight characters, "Handprinted" becoming "Handprin"; the
  // handle keeps the full set name.
  if (setName == PATTERNS_SET_HANDPRINTED) baseName.resize(8);
  return Corv::FileSystem::Merge(PatternsFolder(), baseName, kind.Extension());
}

const Corv::CUnicodeString& CRecognizerPatternsManager::PatternsFolder() {
  if (folder_ == nullptr) {
    Corv::CMemoryManagerSwitcher defaultManager(Corv::DefaultManager());
    auto folder = std::make_unique<Corv::CUnicodeString>(GetModuleSharedFilesFolder(u"StandardPatterns", u""));
    folder_ = folder.release();
  }
  return *folder_;
}

// Fills the slot on first use with the filter of that moment. Reset empties the slot, so the next
// call after a reload picks up the new filter.
CPatterns& CRecognizerPatternsManager::GetPatterns(const char* kindName, Corv::CPtr<CPatternsHandle>& slot) {
  if (!slot) {
    CPatternList filter(currentFilter_);
    slot = GetPatternsHandle(kindName, PATTERNS_SET_HANDPRINTED, &filter);
  }
  if (!slot) CORV_INTERNAL_ERROR(kManagerSource, 219);
  return slot->GetPatterns();
}

const CWritingStyleList* CRecognizerPatternsManager::GetWritingStyles() {
  const auto* selection = dynamic_cast<const CStructPatternsSelection*>(&GetStructuralPatterns());
  if (selection == nullptr) CORV_INTERNAL_ERROR("Scriptor\\RecognizerPatternsManager", 369);
  return &selection->GetStructPatternSet().GetStructCode().GetStyles().GetWritingStyles();
}

// Compares the graphemes of the current filter with those needed, whether or not a set has been
// loaded yet.
void CRecognizerPatternsManager::PrepareForGraphemes(const CGridSet& graphemes) {
  CGridSet loaded;
  currentFilter_.GetGraphemes(loaded);
  CGridSet missing = graphemes;
  missing -= loaded;
  bool reload = !missing.IsEmpty();
  if (!reload) {
    CGridSet surplus = loaded;
    surplus -= graphemes;
    // A surplus is tolerated up to the number of graphemes needed. With 100 loaded and 50 of them
    // needed, the surplus of 50 is kept; with 40 needed, the surplus of 60 forces a reload.
    reload = CountOf(surplus) > CountOf(graphemes) || ForcePatternsReload.Get();
  }
  if (!reload) return;
  {
    Corv::CMemoryManagerSwitcher patternsHeap(&patternsHeap_);
    // If a handle is still alive this raises an error, leaving both the heap and the current
    // filter as they were.
    Reset();
  }
  // Runs after the inner block, so the heap is no longer the current memory manager when it is
  // destroyed.
  patternsHeap_.Destroy();
  currentFilter_ = CPatternList(graphemes);
}

void CRecognizerPatternsManager::Reset() {
  structural_ = nullptr;
  error_ = nullptr;
  // The two cached handles have just been released and have unlinked themselves if nobody else
  // held them. Whatever is left on the list has an outside holder whose memory would vanish with
  // the heap.
  if (first_ != nullptr) CORV_INTERNAL_ERROR(kManagerSource, 325);
}

void CRecognizerPatternsManager::ReleaseCheckmarkHandles() {
  Corv::CMemoryManagerSwitcher ownHeap(&ownHeap_);
  for (int i = checkmarkHandles_.GetSize() - 1; i >= 0; --i) checkmarkHandles_[i] = nullptr;
  checkmarkHandles_.Clear();
}

// The filter and the check-mark handles stay, so patterns can be loaded again afterwards.
void CRecognizerPatternsManager::Deinitialize() {
  {
    Corv::CMemoryManagerSwitcher patternsHeap(&patternsHeap_);
    Reset();
  }
  patternsHeap_.Destroy();
}

// Counts listed handles only; check-mark handles are not included.
int CRecognizerPatternsManager::LiveHandleCount() const {
  int count = 0;
  for (const CRecognizerPatternsHandle* handle = first_; handle != nullptr; handle = handle->next_) ++count;
  return count;
}

// Appends at the tail, so searches from first_ meet the oldest handle first.
void CRecognizerPatternsManager::Link(CRecognizerPatternsHandle* handle) {
  handle->list_ = this;
  handle->previous_ = last_;
  handle->next_ = nullptr;
  (last_ != nullptr ? last_->next_ : first_) = handle;
  last_ = handle;
}

// A missing neighbour means the handle is at that end of the list, and first_ or last_ is moved
// instead.
void CRecognizerPatternsManager::Unlink(CRecognizerPatternsHandle* handle) {
  (handle->previous_ != nullptr ? handle->previous_->next_ : first_) = handle->next_;
  (handle->next_ != nullptr ? handle->next_->previous_ : last_) = handle->previous_;
  handle->list_ = nullptr;
  handle->previous_ = handle->next_ = nullptr;
}

// Module registration.

CRecognizerPatternsManager* GetRecognizerPatternsManager() { return recognizerPatternsManager; }

void RegisterRecognizerPatternsManager() {
  if (recognizerPatternsManager != nullptr) CORV_INTERNAL_ERROR(kManagerSource, __LINE__);
  {
    Corv::CMemoryManagerSwitcher defaultManager(Corv::DefaultManager());
    recognizerPatternsManager = new CRecognizerPatternsManager;
  }
  ModuleInitializers.Add(&patternsManagerEntry);
}

void UnregisterRecognizerPatternsManager() {
  // The entry has an owner only while it is on an initialiser list, so removal is skipped if it
  // was never added or is already off.
  if (patternsManagerEntry.Owner() != nullptr) ModuleInitializers.Remove(&patternsManagerEntry);
  CRecognizerPatternsManager* manager = recognizerPatternsManager;
  if (manager == nullptr) return;
  // Cleared before the teardown, so that nothing can reach the manager through the global while it
  // is being emptied.
  recognizerPatternsManager = nullptr;
  // Declared before the heap switcher and so destroyed after it: the patterns heap stops being
  // current before the manager that contains it is deleted.
  std::unique_ptr<CRecognizerPatternsManager> owned(manager);
  manager->ReleaseCheckmarkHandles();
  Corv::CMemoryManagerSwitcher patternsHeap(&manager->PatternsHeap());
  manager->Reset();
}
