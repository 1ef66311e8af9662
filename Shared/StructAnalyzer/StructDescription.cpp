/*
 * Stores, loads and binds a structural description. On loading, the element tree is measured as if
 * a shared element were copied at each place that uses it, and the result is checked before the
 * new root replaces the old one. Binding collects the elements below the root and hands the table
 * to the programs of their interpreter calculators, then to the two description programs.
 */
#include "Shared/StructAnalyzer/StructDescription.h"

#include "Shared/Interpreter/InterpreterRelationsCalculator.h"
#include "Shared/StructAnalyzer/ListElementClass.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The size and depth of the instance tree below one element, each capped
// just above its limit.
struct CUnfoldedSize {
  long long instances;
  int depth;
};

// Memoised per element, so an element shared through back-references is
// measured once; the recursion follows the stored nesting, which the
// polymorphic reader bounds.
CUnfoldedSize Measure(CElement* element, std::unordered_map<CElement*, CUnfoldedSize>& known) {
  if (auto found = known.find(element); found != known.end()) return found->second;
  CUnfoldedSize size{1, 1};
  if (auto* list = dynamic_cast<CListElementClass*>(element->GetElementClass()))
    for (int i = 0; i < list->GetSubElementCount(); ++i) {
      const CUnfoldedSize sub = Measure(list->GetSubElement(i), known);
      // The cap keeps the sum small however often elements are shared. If 17 elements each list
      // the next one twice, level 16 from the bottom counts 65535 instances and level 17 would
      // count 131071; it is stored as 65537, which is enough to fail the limit.
      size.instances = std::min<long long>(size.instances + sub.instances, MaxUnfoldedInstances + 1LL);
      size.depth = std::max(size.depth, std::min(sub.depth + 1, MaxUnfoldedDepth + 1));
    }
  known.emplace(element, size);
  return size;
}

} // namespace

bool IsUnfoldedTreeWithinLimits(CElement* element) {
  std::unordered_map<CElement*, CUnfoldedSize> known;
  const CUnfoldedSize size = Measure(element, known);
  return size.instances <= MaxUnfoldedInstances && size.depth <= MaxUnfoldedDepth;
}

CStructDescription::~CStructDescription() = default;

void CStructDescription::Serialize(Corv::CArchive& archive) {
  if (archive.IsStoring()) {
    if (!root_) CORV_INTERNAL_ERROR("StructDescription", 20);
    WritePolymorphicObject(archive, root_.get());
  } else {
    Corv::CPtr<CElement> root(ReadPolymorphicObject<CElement>(archive));
    if (!IsUnfoldedTreeWithinLimits(root.get())) archive.Fail("description tree too large");
    root_ = root;
  }
  first_.Serialize(archive);
  second_.Serialize(archive);
}

void CStructDescription::BindCompiledCode(const CCompiledFunctionsTableNode* node) {
  if (root_) {
    Corv::CArray<CElement*> elements;
    root_->CollectElements(elements);
    // The cast also yields null for an element without a calculator, so such elements are passed
    // over.
    for (CElement* element : elements)
      if (auto* calculator = dynamic_cast<CInterpreterRelationsCalculator*>(element->GetRelationsCalculator()))
        calculator->GetProgram().BindCompiledTable(node);
  }
  first_.BindCompiledTable(node);
  second_.BindCompiledTable(node);
}
