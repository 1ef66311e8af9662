/*
 * Holds the process-wide manager pointer and a linked list of pattern kinds, and gives readers of
 * pattern files their shared checks and errors. A kind must be registered before it is looked up,
 * and its entry must live as long as it is registered, because the list links the objects
 * themselves. ReadPatternsFile opens a file, hands its archive to a callback and turns a
 * bad-archive error that does not name the file into one that does.
 */
#include "Shared/RecTools/PatternsManager.h"

#include "corvel/Exception.h"
#include "corvel/File.h"

#include <atomic>

namespace {

constexpr const char* kSource = "RecTools\\PatternsManager";

CPatternsManager* patternsManager = nullptr;
CPatternsKindInfo* kindRegistry = nullptr;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const char* a, const Corv::CString& b) {
  std::size_t i = 0;
  for (; a[i] != '\0'; ++i)
    if (i >= b.size() || LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  // The text in a has ended here, so b must end too: a longer b with the same start is no match.
  return i == b.size();
}

} // namespace

CPatterns::~CPatterns() = default;

CPatternsManager::CPatternsManager() {
  static std::atomic<Corv::u64> serials{0};
  // Counting starts at 1, so the first manager gets serial 1, not 0.
  serial_ = ++serials;
  if (patternsManager != nullptr) CORV_INTERNAL_ERROR(kSource, 56);
  patternsManager = this;
}

CPatternsManager::~CPatternsManager() {
  if (patternsManager == this) patternsManager = nullptr;
}

CPatternsManager* GetPatternsManager() { return patternsManager; }

void RegisterPatternsKind(CPatternsKindInfo& info) {
  // Linking an entry twice could make it its own successor and a search endless.
  if (info.registered_) CORV_INTERNAL_ERROR(kSource, __LINE__);
  info.next_ = kindRegistry;
  info.registered_ = true;
  kindRegistry = &info;
}

void UnregisterPatternsKind(CPatternsKindInfo& info) {
  // link points at the pointer that leads to the current entry, so the head and a middle entry are
  // unlinked alike. An entry not in the list only has its fields reset.
  for (CPatternsKindInfo** link = &kindRegistry; *link != nullptr; link = &(*link)->next_) {
    if (*link == &info) {
      *link = info.next_;
      break;
    }
  }
  info.next_ = nullptr;
  info.registered_ = false;
}

const CPatternsKindInfo& FindPatternKind(const Corv::CString& kindName) {
  for (const CPatternsKindInfo* info = kindRegistry; info != nullptr; info = info->Next())
    if (EqualNoCase(info->KindName(), kindName)) return *info;
  CORV_INTERNAL_ERROR(kSource, 118);
}

void NormalizePatternSetName(const Corv::CString& kindName, Corv::CString& setName) {
  if (kindName == PATTERNS_KIND_STRUCTURAL) return;
  if (setName == PATTERNS_SET_CHECKMARK) return;
  if (setName == PATTERNS_SET_ERASURE && kindName == PATTERNS_KIND_STRUCT_CODE) return;
  setName = PATTERNS_SET_HANDPRINTED;
}

void RaisePatternsFileCorrupted(const Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_SC_PATTERNS_FILE_CORRUPTED, archive.FileName());
}

void RaisePatternsFileIncompatible(const Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_SC_PATTERNS_FILE_INCOMPATIBLE, archive.FileName());
}

void RaisePatternsBadArchive(const Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE, archive.FileName());
}

Corv::i32 ReadPatternsCount(Corv::CArchive& archive) {
  const Corv::i32 count = archive.ReadValue<Corv::i32>();
  if (count < 0) RaisePatternsFileCorrupted(archive);
  return count;
}

bool ArchiveHolds(Corv::CArchive& archive, Corv::i64 count, Corv::i64 size) {
  const Corv::i64 left = archive.Stream().Remaining();
  // Dividing avoids an overflow of count * size: 100 bytes left at size 12 admit 8 records. The
  // size must not be 0.
  return left < 0 || count <= left / size;
}

void ReadPatternsFile(const Corv::CUnicodeString& path, void (*read)(Corv::CArchive&, void*), void* context) {
  Corv::CFile file(path, Corv::CFile::ModeRead);
  Corv::CArchive archive(file, Corv::CArchive::Load);
  try {
    read(archive, context);
  } catch (Corv::CErrorException* e) {
    // A short or malformed framework value says what broke; name the file.
    if (e->ErrorId() != Corv::ERR_BAD_ARCHIVE.Id() || (!e->Args().empty() && e->Args()[0] == path)) throw;
    // The error was caught by pointer, so it is freed here before the new one is raised.
    e->Delete();
    Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE, path);
  }
}
