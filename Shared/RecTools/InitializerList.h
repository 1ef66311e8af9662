// Priority-ordered lists of initialisation and de-initialisation steps.
//
// A unit that has work to do when the module is initialised, or when a
// recognition or check-mark session is created, keeps one static entry and
// adds it to a list from its Register function at load. Running a list calls
// the pending steps in ascending priority; undoing it calls the de-initialisation
// steps of the steps run, most recent first. A failing step undoes what ran.
#pragma once

#include "corvel/Types.h"

class CInitializerList;

class CInitializerListEntry {
public:
  using Function = void (*)();

  // An entry with a preset priority.
  constexpr CInitializerListEntry(Corv::i32 priority, Function init, Function deinit)
      : priority_(priority), init_(init), deinit_(deinit), hasPriority_(true) {}
  // An entry that takes its priority from the descending counter when it is added.
  constexpr CInitializerListEntry(Function init, Function deinit)
      : init_(init), deinit_(deinit), hasPriority_(false) {}
  // Leaves its list; a failure there ends the process.
  ~CInitializerListEntry();
  CInitializerListEntry(const CInitializerListEntry&) = delete;
  CInitializerListEntry& operator=(const CInitializerListEntry&) = delete;

  CInitializerList* Owner() const { return owner_; }
  Corv::i32 Priority() const { return priority_; }

private:
  friend class CInitializerList;
  CInitializerList* owner_ = nullptr;
  CInitializerListEntry* next_ = nullptr;
  Corv::i32 priority_ = 0;
  Function init_;
  Function deinit_;
  bool hasPriority_;
};

class CInitializerList {
public:
  constexpr CInitializerList() = default;
  CInitializerList(const CInitializerList&) = delete;
  CInitializerList& operator=(const CInitializerList&) = delete;

  // Inserts into the pending chain, ascending by priority. Allowed only while
  // nothing has run; priorities within a list are unique.
  void Add(CInitializerListEntry* entry);
  // Takes the entry out of the pending chain or the done stack.
  void Remove(CInitializerListEntry* entry);
  // Runs every pending step; on failure undoes the steps run and throws on.
  void DoInitialization();
  // Undoes every step run, most recent first; the list can run again after.
  void DoDeinitialization();

  bool HasRun() const { return done_ != nullptr; }
  const CInitializerListEntry* FirstPending() const { return pending_; }
  const CInitializerListEntry* LastDone() const { return done_; }

private:
  CInitializerListEntry* pending_ = nullptr;
  CInitializerListEntry* done_ = nullptr;
};

// The descending counter that entries without a preset priority draw from.
inline constexpr Corv::i32 INITIALIZER_PRIORITY_COUNTER_START = 0x100000;
// Takes the counter's value and lowers the counter by one.
Corv::i32 NextInitializerPriority();
// Puts the counter back to its start (tests only).
void ResetInitializerPriorityCounter();

// The lists of the module and of the recognition session.
extern CInitializerList ModuleInitializers;
extern CInitializerList SessionInitializers;

// Priorities of the module's steps. They are the values the counter gives in
// the module's registration order, fixed here so that the order does not
// depend on which units are linked.
// Module list.
inline constexpr Corv::i32 PRIORITY_GRAPHEME_GRIDS = 11;                // compare-code template release
inline constexpr Corv::i32 PRIORITY_PATTERNS_MANAGER = 0xFFFF5;
inline constexpr Corv::i32 PRIORITY_CHECKMARK_PATTERNS = 0xFFFF7;
inline constexpr Corv::i32 PRIORITY_GRAPHEME_CLASSES = 0xFFFFD;
inline constexpr Corv::i32 PRIORITY_FRAGMENT_BINDING = 0xFFFFE;
inline constexpr Corv::i32 PRIORITY_FRAGMENT_COMPARATOR = 0xFFFFF;
inline constexpr Corv::i32 PRIORITY_CONFIDENCE_TABLES = 0x100000;
// Session list.
inline constexpr Corv::i32 PRIORITY_TEXT_COLUMNS = 0xFFFF6;
inline constexpr Corv::i32 PRIORITY_FRAGMENTS = 0xFFFF8;
inline constexpr Corv::i32 PRIORITY_CONTEXT_FRAGMENTS = 0xFFFF9;
inline constexpr Corv::i32 PRIORITY_MORPHOLOGY_HOLDER = 0xFFFFA;
inline constexpr Corv::i32 PRIORITY_MORPHOLOGY_DICTIONARY = 0xFFFFB;
inline constexpr Corv::i32 PRIORITY_MIXED_UNMODELLED_WORDS = 0xFFFFC;
inline constexpr Corv::i32 PRIORITY_MODEL_SERIALS = 0xFFFFD;
