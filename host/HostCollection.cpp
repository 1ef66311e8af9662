/*
 * Implements the indexed access of a list of referenced objects, checking each index before it
 * reaches the vector.
 */
#include "host/HostCollection.h"

namespace ScriptorHost {

Corv::IObject* CHostCollection::GetItem(Corv::i32 index) const {
  if (index < 0 || index >= GetCount()) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"collection index");
  return items_[static_cast<std::size_t>(index)].get();
}

void CHostCollection::Insert(Corv::i32 index, Corv::IObject* item) {
  // An index equal to the count is allowed here, unlike in GetItem and Remove: inserting at 3 in a
  // list of 3 appends.
  if (index < 0 || index > GetCount()) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"collection index");
  items_.insert(items_.begin() + index, Corv::CPtr<Corv::IObject>(item));
}

void CHostCollection::Remove(Corv::i32 index) {
  if (index < 0 || index >= GetCount()) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"collection index");
  items_.erase(items_.begin() + index);
}

} // namespace ScriptorHost
