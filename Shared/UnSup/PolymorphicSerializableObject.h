// Objects written under their registered class name and read back by
// creating an object of the named class. Inside a shared-objects session of
// an archive, the second and later occurrences of an object are written as a
// back-reference (an empty name and the object's 32-bit index in the
// session's table) to the first.
//
// Reading is outside input: an unregistered class name, a back-reference out
// of range or to an object whose loading has not finished (a cycle), nesting
// deeper than MaxPolymorphicNesting and an object of an unexpected class are
// ERR_BAD_ARCHIVE. The reader holds one reference to each object it creates
// until the session (or, without a session, the archive) ends; owners keep
// their own counted references.
#pragma once

#include "corvel/Corvel.h"

class CSerializableClassInfo;

// Deepest nesting of polymorphic objects inside one another that a reader accepts.
inline constexpr int MaxPolymorphicNesting = 256;

// Base of every object written by class name.
class CPolymorphicSerializableObject : virtual public Corv::IObject {
public:
  ~CPolymorphicSerializableObject() override = default;
  // One operation for both directions.
  void Serialize(Corv::CArchive& archive) override = 0;
  virtual const CSerializableClassInfo& GetClassInfo() const = 0;
};

// A node of a list whose records link themselves in at its head.
template <class T> class CSelfRegisterListNode {
public:
  T* GetNext() const { return next_; }

protected:
  T* next_ = nullptr;
};

// One record per serialisable class. Registration links the record into the
// process-wide class list; it is done by the Register function of the unit
// that owns the class, when the module loads.
class CSerializableClassInfo : public CSelfRegisterListNode<CSerializableClassInfo> {
public:
  explicit CSerializableClassInfo(const char16_t* name) : name_(name) {}
  virtual ~CSerializableClassInfo() = default;
  CSerializableClassInfo(const CSerializableClassInfo&) = delete;
  CSerializableClassInfo& operator=(const CSerializableClassInfo&) = delete;

  const char16_t* GetName() const { return name_; }
  // A new, default-constructed object of the class, owned by the caller.
  virtual CPolymorphicSerializableObject* CreateObject() const = 0;

  // Links the record in at the head; a record or a name registered twice is an internal error.
  void Register();
  // Unlinks the record (nothing when it is not linked).
  void Unregister();

  static CSerializableClassInfo* GetFirst();
  // The record of exactly that name (case-sensitive), or null.
  static CSerializableClassInfo* Find(std::u16string_view name);

private:
  const char16_t* name_;
  bool registered_ = false;
};

// The record of class T (a static object of the unit that defines T).
template <class T> class CSerializableClassInfoInstance : public CSerializableClassInfo {
public:
  using CSerializableClassInfo::CSerializableClassInfo;
  CPolymorphicSerializableObject* CreateObject() const override { return new T(); }
};

// Writes a full record or, inside a session, a back-reference.
void WritePolymorphicObject(Corv::CArchive& archive, const CPolymorphicSerializableObject* object);

// Reads one record; returns the new or shared object (never null).
CPolymorphicSerializableObject* ReadPolymorphicObject(Corv::CArchive& archive);

// Reads one record whose object must be a T: the class of a created object is
// checked before it loads, that of a shared object before it is returned.
using PolymorphicTypeTest = bool (*)(const CPolymorphicSerializableObject*);
CPolymorphicSerializableObject* ReadPolymorphicObject(Corv::CArchive& archive, PolymorphicTypeTest accepts);
template <class T> T* ReadPolymorphicObject(Corv::CArchive& archive) {
  PolymorphicTypeTest test = [](const CPolymorphicSerializableObject* o) {
    return dynamic_cast<const T*>(o) != nullptr;
  };
  return dynamic_cast<T*>(ReadPolymorphicObject(archive, test));
}

// Scope of the shared-objects session of one archive. Sessions do not nest:
// at most one is open in the process, and while it is open only its archive
// is read or written by class name (both internal errors otherwise).
class CSharedObjectsSession {
public:
  explicit CSharedObjectsSession(Corv::CArchive& archive);
  ~CSharedObjectsSession();
  CSharedObjectsSession(const CSharedObjectsSession&) = delete;
  CSharedObjectsSession& operator=(const CSharedObjectsSession&) = delete;

private:
  Corv::CArchive& archive_;
};
