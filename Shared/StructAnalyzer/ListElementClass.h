// The element class of a sequence (And), an alternative (Or) or a repeatable
// element: it holds the sub-elements in description order.
//
// Stored form: a version (0), the mode as a small value, an i32 count and the
// sub-elements as polymorphic records. Structural files are outside input: a
// mode other than 0, 1, 2, a bad count and a sub-element of another class are
// ERR_BAD_ARCHIVE.
#pragma once

#include "Shared/StructAnalyzer/ElementClass.h"

class CCompoundHypothesis;

class CListElementClass : public CElementClass {
public:
  enum Mode { And = 0, Or = 1, Repeatable = 2 };

  explicit CListElementClass(int mode = And) : mode_(mode) {}
  ~CListElementClass() override;
  void Serialize(Corv::CArchive& archive) override;
  // One child instance per sub-element; below a repeatable element no limits
  // apply, otherwise (unless noLimits) each child takes its element's limit.
  void CreateChildInstances(CElementInstance* instance, bool noLimits) override;
  void CollectElements(Corv::CArray<CElement*>& elements) const override;
  // Appends element (the class holds a reference); null is an internal error.
  virtual void AddElement(CElement* element);
  // The child instance the next sub-hypothesis of h must come from; null
  // when h's sequence is complete.
  virtual CElementInstance* GetNextSubInstance(const CCompoundHypothesis* h) const = 0;

  int GetMode() const { return mode_; }
  int GetSubElementCount() const { return elements_.GetSize(); }
  CElement* GetSubElement(int index) const { return elements_[index].get(); }

private:
  Corv::CArray<Corv::CPtr<CElement>> elements_;
  int mode_;
};
