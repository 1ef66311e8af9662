// One named node of a structural description: its relations calculator, the
// bounds of the qualities it can reach, its hypotheses limit and export flag,
// and its element class. Elements are counted objects: a list class holds
// references to its sub-elements, a description to its root.
//
// Stored form: two versions (3, 0), the code reference, the calculator as a
// framework object record (empty for none), the maximal quality and maximal
// relation quality (doubles), the hypotheses limit (i32), the export flag
// (one byte) and the element class as a polymorphic record. A calculator or
// class of the wrong kind is ERR_BAD_ARCHIVE.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "Shared/StructAnalyzer/CodeReferenceObject.h"
#include "Shared/StructAnalyzer/ElementClass.h"
#include "Shared/StructAnalyzer/RelationsCalculator.h"
#include "Shared/UnSup/PolymorphicSerializableObject.h"

#include <climits>
#include <memory>

class CAnalyzerContext;

class CElement : public CPolymorphicSerializableObject, public CCodeReferenceObject {
public:
  // The "CElement" class record. A function's static, so that it exists
  // when the module's load-time steps register it.
  static CSerializableClassInfoInstance<CElement>& ClassRecord();

  CElement() = default;
  ~CElement() override;
  void Serialize(Corv::CArchive& archive) override;
  const CSerializableClassInfo& GetClassInfo() const override { return ClassRecord(); }
  // Both quality bounds become BEST_QUALITY.
  virtual void ResetQualityBounds();
  // The instance of this element in the analysis of context, with its subtree.
  virtual CElementInstance* CreateInstance(CAnalyzerContext* context, bool noLimits);
  // The element class' generator for instance, initialised; owned by the caller.
  virtual CHypothesisGenerator* CreateGenerator(CElementInstance* instance);
  // Whether the names of sub-instances join an instance's full name.
  virtual bool IncludesChildNames() const { return true; }

  CElementClass* GetElementClass() const { return class_.get(); }
  void SetElementClass(CElementClass* elementClass) { class_ = elementClass; }
  CRelationsCalculator* GetRelationsCalculator() const { return calculator_.get(); }
  // The calculator; an element without one is an internal error.
  CRelationsCalculator& RequireRelationsCalculator() const;
  void SetRelationsCalculator(CRelationsCalculator* calculator) { calculator_ = calculator; }
  int GetHypothesesLimit() const { return hypothesesLimit_; }
  void SetHypothesesLimit(int limit) { hypothesesLimit_ = limit; }
  bool NeedsExport() const { return needToExport_; }
  void SetNeedToExportHypothesis(bool need) { needToExport_ = need; }
  CQuality GetMaxQuality() const { return maxQuality_; }
  CQuality GetMaxRelationQuality() const { return maxRelationQuality_; }
  void SetQualityBounds(CQuality maxQuality, CQuality maxRelationQuality) {
    maxQuality_ = maxQuality;
    maxRelationQuality_ = maxRelationQuality;
  }
  // Appends this element, then the elements below it, in pre-order.
  void CollectElements(Corv::CArray<CElement*>& elements);

private:
  Corv::CPtr<CRelationsCalculator> calculator_;
  Corv::CPtr<CElementClass> class_;
  std::unique_ptr<Corv::CUnicodeString> debugInfo_;
  Corv::i32 hypothesesLimit_ = INT_MAX;
  bool needToExport_ = false;
  CQuality maxQuality_{QUALITY_NOT_SET};
  CQuality maxRelationQuality_{QUALITY_NOT_SET};
};
