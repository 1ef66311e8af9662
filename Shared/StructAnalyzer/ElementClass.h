// The kind of an element (a sequence, an alternative, an import, a stroke
// kind): it makes the element's child instances and its generators. Element
// classes are counted objects shared by the elements that use them.
#pragma once

#include "Shared/UnSup/PolymorphicSerializableObject.h"
#include "corvel/Containers.h"

#include <memory>

class CElement;
class CElementInstance;
class CHypothesisGenerator;

class CElementClass : public CPolymorphicSerializableObject {
public:
  ~CElementClass() override;
  // The base class stores nothing.
  void Serialize(Corv::CArchive& archive) override;
  virtual void CreateChildInstances(CElementInstance* instance, bool noLimits);
  // Appends the elements below this class, in pre-order.
  virtual void CollectElements(Corv::CArray<CElement*>& elements) const;
  // A new generator of instance's hypotheses, owned by the caller.
  virtual CHypothesisGenerator* CreateGenerator(CElementInstance* instance) = 0;

  // Set at most once (internal error otherwise).
  void SetDebugInfo(const Corv::CUnicodeString& text);

private:
  std::unique_ptr<Corv::CUnicodeString> debugInfo_;
};
