#include "Shared/Interpreter/HypothesesCollection.h"

#include "Shared/Interpreter/InterpreterElementClass.h"
#include "Shared/Interpreter/InterpreterListElementClass.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/Hypothesis.h"

namespace {
constexpr char kSource[] = "HypothesesCollection";
}

CHypothesesCollection::CHypothesesCollection(CElement* element, CHypothesesCollection* parent, bool flag)
    : element_(element), parent_(parent), flag_(flag) {}

CHypothesesCollection::~CHypothesesCollection() = default;

void CHypothesesCollection::AddHypotheses(const Corv::CArray<CHypothesis*>& hypotheses, int tag) {
  if (!children_.empty()) CORV_INTERNAL_ERROR(kSource, 28);
  for (CHypothesis* h : hypotheses) entries_.Add(Entry{h, tag});
}

CHypothesesCollection* CHypothesesCollection::CreateChildCollection(CElement* element, CHypothesesCollection* parent,
                                                                     bool flag) {
  return new CHypothesesCollection(element, parent, flag);
}

CHypothesesCollection* CHypothesesCollection::GetChild(int k) {
  // An element without sub-elements (a leaf's collection) has no fields.
  auto* list = dynamic_cast<CInterpreterListElementClass*>(element_->GetElementClass());
  if (!list || !list->IsSubElementIndex(k)) ThrowInvalidByteCode();
  CElement* sub = list->GetSubElement(list->GetSubElementIndex(k));
  for (const auto& child : children_)
    if (child->GetElement() == sub) return child.get();
  const bool flag = list->GetMode() == CListElementClass::Repeatable && k == 0;
  std::unique_ptr<CHypothesesCollection> child(CreateChildCollection(sub, this, flag));
  Corv::CArray<CHypothesis*> found;
  for (int j = 0; j < entries_.GetSize(); ++j) {
    auto* getter = dynamic_cast<ISubHypothesesGetter*>(entries_[j].Hypothesis);
    if (!getter) CORV_INTERNAL_ERROR(kSource, 52);
    found.Clear();
    getter->AppendSubHypotheses(found, k);
    child->AddHypotheses(found, j);
  }
  children_.push_back(std::move(child));
  return children_.back().get();
}

void CHypothesesCollection::GetField(int k, CTypifiedObjectBase* result) {
  CHypothesesCollection* child = GetChild(k);
  RequireInterpreterClass(child->GetElement()->GetElementClass(), kSource, 60).WrapCollection(child, result);
}

void CHypothesesCollection::AddField(const CTypeDescription*) { ThrowInvalidByteCode(); }

void CHypothesesCollection::SetField(int, const CTypifiedObjectBase&) { ThrowInvalidByteCode(); }

void CHypothesesCollection::GetMethodParameters(int, Corv::CArray<int>&) {}

void CHypothesesCollection::CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                                       CTypifiedObjectBase* result) {
  if (!arguments.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 68);
  GetField(k, result);
}
