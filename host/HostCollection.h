// The host's collection: an ordered list of objects that keeps a reference
// to each item.
#pragma once

#include "inc/RecognizerCollection.h"

#include <vector>

namespace ScriptorHost {

class CHostCollection : public IRecognizerCollection {
public:
  Corv::i32 GetCount() const override { return static_cast<Corv::i32>(items_.size()); }
  Corv::IObject* GetItem(Corv::i32 index) const override;
  void Insert(Corv::i32 index, Corv::IObject* item) override;
  void Remove(Corv::i32 index) override;
  void RemoveAll() override { items_.clear(); }

  template <class I> I* ItemAs(Corv::i32 index) const { return dynamic_cast<I*>(GetItem(index)); }

private:
  std::vector<Corv::CPtr<Corv::IObject>> items_;
};

} // namespace ScriptorHost
