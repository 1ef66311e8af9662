/*
 * Builds a sequence hypothesis by adding sub-hypotheses at the head of a shared list while keeping
 * a running product of qualities. Because additions go to the head, a clone can extend the
 * sequence without disturbing the one it was copied from. Relation qualities come from the
 * calculator of each sub-hypothesis' own element.
 */
#include "Shared/StructAnalyzer/CompoundHypothesis.h"

#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"

namespace {

const char* const kSource = "CompoundHypothesis";

// Belongs to no instance and stands for the absence of a sequence, so cloning it is an internal
// error.
class CSharedNullCompoundHypothesis final : public CCompoundHypothesis {
public:
  CSharedNullCompoundHypothesis() : CCompoundHypothesis(SharedNullTag{}) {}
  CCompoundHypothesis* Clone() const override {
    CORV_INTERNAL_ERROR(kSource, 30);
  }
};

} // namespace

CCompoundHypothesis::CCompoundHypothesis(CElementInstance* instance) : CHypothesis(instance) { SetNull(false); }

// currentChild_ is not copied and starts null; a copied child would make the first SetCurrentChild
// on the clone an internal error.
CCompoundHypothesis::CCompoundHypothesis(const CCompoundHypothesis& other)
    : CHypothesis(other), list_(other.list_) {}

CCompoundHypothesis::~CCompoundHypothesis() = default;

void CCompoundHypothesis::Export() {
  CHypothesis::Export();
  if (!IsDefined()) return;
  for (const CSubHypothesisInfo* node = list_.GetHead(); node; node = node->next)
    node->subHypothesis->Export();
}

// The node is linked before its relations are calculated, so the programs find sub as the last
// element. Starting at 0.9, a sub-hypothesis of 0.8 gives 0.72, and a relation quality of 0.5 then
// gives 0.36.
void CCompoundHypothesis::AddSubHypothesis(CHypothesis* sub) {
  CSubHypothesisInfo& node = list_.Prepend(sub);
  MultiplyQuality(sub->GetQuality());
  CalculateSubHypothesisQuality(node);
  MultiplyQuality(node.relationQuality);
}

void CCompoundHypothesis::CalculateSubHypothesisQuality(CSubHypothesisInfo& node) {
  if (!IsDefined()) CORV_INTERNAL_ERROR(kSource, 62);
  CElementInstance* instance = node.subHypothesis->GetInstance();
  if (!instance) CORV_INTERNAL_ERROR(kSource, 63);
  node.relationQuality =
      instance->GetElement()->RequireRelationsCalculator().CalculateRelationsQuality(node.subHypothesis);
}

CHypothesis* CCompoundHypothesis::GetSubHypothesis(int index) const {
  if (index < 0 || index >= list_.GetCount()) CORV_INTERNAL_ERROR(kSource, 70);
  const CSubHypothesisInfo* node = list_.GetHead();
  // The head is the newest entry, so the index is counted from the far end: with four entries,
  // index 1 is two steps from the head.
  for (int steps = list_.GetCount() - 1 - index; steps > 0; --steps) node = node->next;
  return node->subHypothesis;
}

CHypothesis* CCompoundHypothesis::GetLastSubHypothesis() const {
  return list_.GetHead() ? list_.GetHead()->subHypothesis : nullptr;
}

void CCompoundHypothesis::SetCurrentChild(CHypothesis* child) {
  if (currentChild_) CORV_INTERNAL_ERROR(kSource, 64);
  currentChild_ = child;
}

void CCompoundHypothesis::ClearCurrentChild() {
  if (!currentChild_) CORV_INTERNAL_ERROR(kSource, 66);
  currentChild_ = nullptr;
}

CCompoundHypothesis* CCompoundHypothesis::GetNullHypothesis() {
  static CSharedNullCompoundHypothesis shared;
  return &shared;
}
