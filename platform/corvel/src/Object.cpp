// Counted objects and the registry of classes created by name.
#include "corvel/Object.h"

#include <map>
#include <mutex>

namespace Corv {

namespace {

struct ClassRecord {
  CreateObjectFunction create;
  const std::type_info* type;
};

struct Registry {
  std::mutex lock;
  std::map<std::string, ClassRecord, std::less<>> classes;
};

Registry& Classes() {
  static Registry* registry = new Registry; // lives until process end
  return *registry;
}

} // namespace

void IObject::Serialize(CArchive&) { CORV_INTERNAL_ERROR("CorvelKit/src/objects", 31); }

IObject::~IObject() = default;

void RegisterCreateObjectFunction(CreateObjectFunction create, const std::type_info& type,
                                  const char* className) {
  if (!create || !className || !*className) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 37);
  Registry& registry = Classes();
  bool duplicate;
  {
    std::lock_guard<std::mutex> guard(registry.lock);
    duplicate = !registry.classes.try_emplace(className, ClassRecord{create, &type}).second;
  }
  if (duplicate) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 44);
}

void UnregisterCreateObjectFunction(const char* className) {
  if (!className) return;
  Registry& registry = Classes();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto it = registry.classes.find(std::string_view(className));
  if (it != registry.classes.end()) registry.classes.erase(it);
}

bool IsObjectRegistered(const char* className) {
  if (!className) return false;
  Registry& registry = Classes();
  std::lock_guard<std::mutex> guard(registry.lock);
  return registry.classes.find(std::string_view(className)) != registry.classes.end();
}

CPtr<IObject> DoCreateObject(const char* className) {
  CreateObjectFunction create = nullptr;
  {
    Registry& registry = Classes();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.classes.find(std::string_view(className ? className : ""));
    if (it != registry.classes.end()) create = it->second.create;
  }
  if (!create) GenerateCheck(ERR_UNKNOWN_CLASS, CUnicodeString::FromUtf8(className ? className : ""));
  // The create function runs outside the lock: it may create objects itself.
  IObject* object = create();
  if (!object) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 75);
  return CPtr<IObject>(object);
}

CUnicodeString GetObjectClassName(const IObject* object) {
  if (!object) return {};
  const std::type_info& type = typeid(*object);
  Registry& registry = Classes();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (const auto& [name, record] : registry.classes)
    if (*record.type == type) return CUnicodeString::FromUtf8(name);
  return {};
}

} // namespace Corv
