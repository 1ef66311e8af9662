#include "Shared/UnSup/PolymorphicSerializableObject.h"

namespace {

const char* const kSource = "UnSup\\PolymorphicSerializableObject";

CSerializableClassInfo* g_firstClass = nullptr;
// The archive of the open shared-objects session; at most one is open in the
// process, and while it is open no other archive is read or written here.
Corv::CArchive* g_sessionArchive = nullptr;

void CheckSessionArchive(Corv::CArchive& archive) {
  if (g_sessionArchive != nullptr && g_sessionArchive != &archive) CORV_INTERNAL_ERROR(kSource, 97);
}

// The object table of one archive, kept in the archive's context slot.
class CSharedObjectsContext : public Corv::CArchiveContext {
public:
  struct Entry {
    CPolymorphicSerializableObject* object;
    bool held;    // the reader holds a reference to it
    bool loading; // its Serialize has not returned yet
  };

  ~CSharedObjectsContext() override { Clear(); }

  void Clear() {
    for (Entry& e : table)
      if (e.held) e.object->Release();
    table.Clear();
    depth = 0;
  }

  bool session = false;
  int depth = 0;
  Corv::CArray<Entry> table;
};

CSharedObjectsContext& ContextOf(Corv::CArchive& archive) {
  Corv::CArchiveContext* context = archive.Context();
  if (!context) {
    archive.SetContext(std::make_unique<CSharedObjectsContext>());
    context = archive.Context();
  }
  auto* shared = dynamic_cast<CSharedObjectsContext*>(context);
  if (!shared) CORV_INTERNAL_ERROR(kSource, 30);
  return *shared;
}

[[noreturn]] void BadArchive(Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE, archive.FileName());
}

// Counts one level of nesting for the duration of an object's Serialize.
class CNestingLevel {
public:
  explicit CNestingLevel(int& depth) : depth_(depth) { ++depth_; }
  ~CNestingLevel() { --depth_; }
  CNestingLevel(const CNestingLevel&) = delete;
  CNestingLevel& operator=(const CNestingLevel&) = delete;

private:
  int& depth_;
};

} // namespace

void CSerializableClassInfo::Register() {
  if (registered_) CORV_INTERNAL_ERROR(kSource, 52);
  if (Find(name_)) CORV_INTERNAL_ERROR(kSource, 53);
  next_ = g_firstClass;
  g_firstClass = this;
  registered_ = true;
}

void CSerializableClassInfo::Unregister() {
  if (!registered_) return;
  for (CSerializableClassInfo** link = &g_firstClass; *link; link = &(*link)->next_)
    if (*link == this) {
      *link = next_;
      break;
    }
  next_ = nullptr;
  registered_ = false;
}

CSerializableClassInfo* CSerializableClassInfo::GetFirst() { return g_firstClass; }

CSerializableClassInfo* CSerializableClassInfo::Find(std::u16string_view name) {
  for (CSerializableClassInfo* info = g_firstClass; info; info = info->GetNext())
    if (name == info->GetName()) return info;
  return nullptr;
}

void WritePolymorphicObject(Corv::CArchive& archive, const CPolymorphicSerializableObject* object) {
  if (!object) CORV_INTERNAL_ERROR(kSource, 100);
  if (!archive.IsStoring()) CORV_INTERNAL_ERROR(kSource, 101);
  CheckSessionArchive(archive);
  CSharedObjectsContext& context = ContextOf(archive);
  auto* writable = const_cast<CPolymorphicSerializableObject*>(object);

  int index = -1;
  if (context.session) {
    for (int i = 0; i < context.table.GetSize(); ++i)
      if (context.table[i].object == writable) {
        // An object that refers to itself or to an owner being written
        // would make a cycle that no reader accepts.
        if (context.table[i].loading) CORV_INTERNAL_ERROR(kSource, 112);
        archive.WriteString(Corv::CString());
        archive.WriteValue<Corv::i32>(i);
        return;
      }
    index = context.table.Add({writable, false, true});
  }

  if (context.depth >= MaxPolymorphicNesting) CORV_INTERNAL_ERROR(kSource, 120);
  archive.WriteUnicodeString(Corv::CUnicodeString(object->GetClassInfo().GetName()));
  {
    CNestingLevel level(context.depth);
    writable->Serialize(archive);
  }
  if (index >= 0) context.table[index].loading = false;
}

CPolymorphicSerializableObject* ReadPolymorphicObject(Corv::CArchive& archive) {
  return ReadPolymorphicObject(archive, nullptr);
}

CPolymorphicSerializableObject* ReadPolymorphicObject(Corv::CArchive& archive, PolymorphicTypeTest accepts) {
  if (!archive.IsLoading()) CORV_INTERNAL_ERROR(kSource, 140);
  CheckSessionArchive(archive);
  CSharedObjectsContext& context = ContextOf(archive);

  const Corv::CUnicodeString name = archive.ReadUnicodeString();
  if (name.empty()) {
    const Corv::i32 index = archive.ReadValue<Corv::i32>();
    if (index < 0 || index >= context.table.GetSize()) BadArchive(archive);
    const CSharedObjectsContext::Entry& entry = context.table[index];
    if (entry.loading) BadArchive(archive); // a cycle
    if (accepts && !accepts(entry.object)) BadArchive(archive);
    return entry.object;
  }

  CSerializableClassInfo* info = CSerializableClassInfo::Find(name);
  if (!info) BadArchive(archive);
  if (context.depth >= MaxPolymorphicNesting) BadArchive(archive);
  CPolymorphicSerializableObject* object = info->CreateObject();
  if (!object) CORV_INTERNAL_ERROR(kSource, 160);
  // The table keeps this reference until the session or the archive ends.
  Corv::CPtr<CPolymorphicSerializableObject> hold(object);
  // The class is checked before anything is loaded into the object.
  if (accepts && !accepts(object)) BadArchive(archive);
  const int index = context.table.Add({object, true, true});
  hold.Detach();
  {
    CNestingLevel level(context.depth);
    object->Serialize(archive);
  }
  context.table[index].loading = false;
  return object;
}

CSharedObjectsSession::CSharedObjectsSession(Corv::CArchive& archive) : archive_(archive) {
  if (g_sessionArchive != nullptr) CORV_INTERNAL_ERROR(kSource, 190);
  CSharedObjectsContext& context = ContextOf(archive);
  if (context.session) CORV_INTERNAL_ERROR(kSource, 190);
  if (!context.table.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 191);
  context.session = true;
  g_sessionArchive = &archive;
}

CSharedObjectsSession::~CSharedObjectsSession() {
  if (g_sessionArchive == &archive_) g_sessionArchive = nullptr;
  auto* context = dynamic_cast<CSharedObjectsContext*>(archive_.Context());
  if (!context) return;
  context->session = false;
  context->Clear();
}
