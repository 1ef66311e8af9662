// Pattern sets, their kinds and the process-wide patterns manager.
//
// Every classifier family is a pattern kind with its own file extension; a
// family registers its kind at load (RegisterPatternsKind from the family's
// Register function). Families fetch loaded sets through the one patterns
// manager by kind name, set name and pattern list, and keep the counted
// handle while they use the set.
#pragma once

#include "Shared/RecTools/PATLIST.h"

#include "corvel/Archive.h"
#include "corvel/Memory.h"
#include "corvel/Object.h"
#include "corvel/String.h"

#include <cstring>

class CWritingStyleList;

// Kind names.
inline constexpr const char* PATTERNS_KIND_COMBINE = "Combine";
inline constexpr const char* PATTERNS_KIND_CONTOUR = "Contour";
inline constexpr const char* PATTERNS_KIND_ERROR = "Error";
inline constexpr const char* PATTERNS_KIND_RASTER = "Raster";
inline constexpr const char* PATTERNS_KIND_SEGMENTED_CONTOUR_ROUGH = "SegmentedContourRough";
inline constexpr const char* PATTERNS_KIND_STRUCT_CODE = "StructCode";
inline constexpr const char* PATTERNS_KIND_STRUCTURAL = "Structural";
inline constexpr const char* PATTERNS_KIND_VECTOR = "Vector";

// Pattern-set names.
inline constexpr const char* PATTERNS_SET_HANDPRINTED = "Handprinted";
inline constexpr const char* PATTERNS_SET_CHECKMARK = "Checkmark";
inline constexpr const char* PATTERNS_SET_ERASURE = "Erasure";

// A loaded pattern set: the abstract base of every family. Sets are made
// with the memory manager current at their creation (the patterns heap of
// the recogniser's manager) and freed to the manager that gave them.
class CPatterns {
public:
  CPatterns() = default;
  CPatterns(const CPatterns&) = delete;
  CPatterns& operator=(const CPatterns&) = delete;
  virtual ~CPatterns();
  // A new set of the same family holding only the admitted patterns.
  virtual CPatterns* CreateFiltered(const CPatternList& list) const = 0;
  // The graphemes for which the set holds at least one pattern.
  virtual void GetGraphemes(CGridSet& graphemes) const = 0;

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }
};

// A counted handle of one loaded set; it owns the set.
class CPatternsHandle : virtual public Corv::IObject {
public:
  virtual CPatterns& GetPatterns() = 0;
  // A handle of the same kind and set name holding only the admitted patterns.
  virtual Corv::CPtr<CPatternsHandle> CreateFiltered(const CPatternList& list) = 0;
  virtual void Reserved4(void* argument) = 0;
  virtual void Reserved5(void* argument) = 0;
};

// The abstract manager. Constructing one makes it the process-wide manager
// (a second one while the first lives is an internal error, "RecTools\PatternsManager"
// line 56); destroying it clears the pointer.
class CPatternsManager {
public:
  CPatternsManager();
  CPatternsManager(const CPatternsManager&) = delete;
  CPatternsManager& operator=(const CPatternsManager&) = delete;
  virtual ~CPatternsManager();

  // list may be null: every pattern of "@All".
  virtual Corv::CPtr<CPatternsHandle> GetPatternsHandle(const Corv::CString& kindName,
                                                        const Corv::CString& setName,
                                                        const CPatternList* list) = 0;
  // The writing styles of the loaded structural code.
  virtual const CWritingStyleList* GetWritingStyles() = 0;

  // Different for every manager the process makes: what was made from one
  // manager's sets is not taken for another's.
  Corv::u64 GetSerial() const { return serial_; }

private:
  Corv::u64 serial_;
};

// The process-wide manager, or null.
CPatternsManager* GetPatternsManager();

// Makes a new set from a pattern file: (set name, file path, list or null).
using TCreatePatternsFunction = CPatterns* (*)(const Corv::CString& setName,
                                               const Corv::CUnicodeString& path,
                                               const CPatternList* list);

// One entry of the kind registry; families keep one as a static object
// (constant-initialised) and register it from their Register function.
class CPatternsKindInfo {
public:
  constexpr CPatternsKindInfo(const char* kindName, const char16_t* extension,
                              TCreatePatternsFunction create)
      : kindName_(kindName), extension_(extension), create_(create) {}
  CPatternsKindInfo(const CPatternsKindInfo&) = delete;
  CPatternsKindInfo& operator=(const CPatternsKindInfo&) = delete;

  const char* KindName() const { return kindName_; }
  // Without the dot.
  const char16_t* Extension() const { return extension_; }
  CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                    const CPatternList* list) const {
    return create_(setName, path, list);
  }
  const CPatternsKindInfo* Next() const { return next_; }

private:
  friend void RegisterPatternsKind(CPatternsKindInfo& info);
  friend void UnregisterPatternsKind(CPatternsKindInfo& info);
  CPatternsKindInfo* next_ = nullptr;
  const char* kindName_;
  const char16_t* extension_;
  TCreatePatternsFunction create_;
  bool registered_ = false;
};

// Pushes the entry at the head of the registry (an entry registered twice is
// an internal error); Unregister unlinks it wherever it stands.
void RegisterPatternsKind(CPatternsKindInfo& info);
void UnregisterPatternsKind(CPatternsKindInfo& info);
// The entry of a kind, names compared without regard to case; an unknown
// kind is an internal error ("RecTools\PatternsManager" line 118).
const CPatternsKindInfo& FindPatternKind(const Corv::CString& kindName);

// The file errors of pattern files, naming the archive's file:
// "ERR_SC_PATTERNS_FILE_CORRUPTED" for contents that break the family's
// rules, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE" for versions and parameters the
// reader does not support.
[[noreturn]] void RaisePatternsFileCorrupted(const Corv::CArchive& archive);
[[noreturn]] void RaisePatternsFileIncompatible(const Corv::CArchive& archive);
// The framework's bad-archive error naming the archive's file.
[[noreturn]] void RaisePatternsBadArchive(const Corv::CArchive& archive);
// An i32 count of records; a negative one is "ERR_SC_PATTERNS_FILE_CORRUPTED".
Corv::i32 ReadPatternsCount(Corv::CArchive& archive);
// A little-endian field of a header read raw.
template <class T> T HeaderField(const Corv::u8* bytes, int offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}
// Whether at least count x size bytes are left (or the stream cannot tell):
// readers check a stored count with it before allocating.
bool ArchiveHolds(Corv::CArchive& archive, Corv::i64 count, Corv::i64 size);
// Opens the pattern file and runs read on its archive; a short or malformed
// framework value becomes the bad-archive error naming the file.
void ReadPatternsFile(const Corv::CUnicodeString& path, void (*read)(Corv::CArchive&, void*), void* context);
template <class F> void ReadPatternsFile(const Corv::CUnicodeString& path, F&& read) {
  ReadPatternsFile(path, [](Corv::CArchive& archive, void* f) { (*static_cast<F*>(f))(archive); }, &read);
}

// The set name a kind uses (exact comparisons): any name for "Structural";
// else "Checkmark" for every kind, "Erasure" for "StructCode"; every other
// combination becomes "Handprinted".
void NormalizePatternSetName(const Corv::CString& kindName, Corv::CString& setName);
