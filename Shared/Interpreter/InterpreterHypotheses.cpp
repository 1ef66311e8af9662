#include "Shared/Interpreter/InterpreterHypotheses.h"

#include "Shared/Interpreter/InterpreterListElementClass.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "corvel/Memory.h"

namespace {

constexpr char kSource[] = "InterpreterListElementClass";

CInterpreterListElementClass* ListClassOf(const CHypothesis& h) {
  if (!h.GetInstance()) return nullptr;
  return dynamic_cast<CInterpreterListElementClass*>(h.GetInstance()->GetElement()->GetElementClass());
}

void WrapSubHypothesis(CHypothesis* sub, CTypifiedObjectBase* result, int line) {
  // The shared null sequence has no instance and so no class to read it.
  if (!sub->GetInstance()) ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, {});
  RequireInterpreterClass(sub->GetInstance()->GetElement()->GetElementClass(), kSource, line)
      .WrapHypothesis(sub, result);
}

} // namespace

CInterpreterCompoundHypothesis::CInterpreterCompoundHypothesis(CElementInstance* instance)
    : CCompoundHypothesis(instance), attributes_(true, Corv::CurrentManager()) {}

void CInterpreterCompoundHypothesis::InitAttributes() {
  CInterpreterListElementClass* list = ListClassOf(*this);
  if (!list || list->GetMode() == CListElementClass::Or) CORV_INTERNAL_ERROR(kSource, 334);
  list->ReserveAttributeSlots(attributes_);
}

CInterpreterAndHypothesis::CInterpreterAndHypothesis(CElementInstance* instance)
    : CInterpreterCompoundHypothesis(instance) {
  InitAttributes();
}

CHypothesis* CInterpreterAndHypothesis::FindSubHypothesis(int index) const {
  const int count = GetSubHypothesisCount();
  if (index < count) return GetSubHypothesis(index);
  if (index == count && GetCurrentChild()) return GetCurrentChild();
  ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NOT_GENERATED_HYPOTHESIS);
}

void CInterpreterAndHypothesis::GetField(int k, CTypifiedObjectBase* result) {
  if (!GetInstance() || !IsDefined()) ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, {});
  auto* sequence = dynamic_cast<CInterpreterAndElementClass*>(ListClassOf(*this));
  if (!sequence) CORV_INTERNAL_ERROR(kSource, 345);
  if (k == 0) {
    WrapPointer<CExtendableBase, PTD_P_CExtendableBase>(&GetAttributes(), result);
    return;
  }
  WrapSubHypothesis(FindSubHypothesis(sequence->FieldToSubElementIndex(k)), result, 353);
}

void CInterpreterAndHypothesis::AppendSubHypotheses(Corv::CArray<CHypothesis*>& hypotheses, int index) {
  if (!GetInstance() || !IsDefined()) ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, {});
  auto* sequence = dynamic_cast<CInterpreterAndElementClass*>(ListClassOf(*this));
  if (!sequence) CORV_INTERNAL_ERROR(kSource, 345);
  hypotheses.Add(FindSubHypothesis(sequence->GetSubElementIndex(index)));
}

void CInterpreterAndHypothesis::AddField(const CTypeDescription*) { ThrowInvalidByteCode(); }
void CInterpreterAndHypothesis::SetField(int, const CTypifiedObjectBase&) { ThrowInvalidByteCode(); }
void CInterpreterAndHypothesis::GetMethodParameters(int, Corv::CArray<int>&) { ThrowInvalidByteCode(); }
void CInterpreterAndHypothesis::CallMethod(int, const Corv::CArray<CTypifiedObjectBase*>&, CTypifiedObjectBase*) {
  ThrowInvalidByteCode();
}

CInterpreterOrHypothesis::CInterpreterOrHypothesis(CElementInstance* instance, CHypothesis* alternative)
    : COrHypothesis(instance, alternative), attributes_(true, Corv::CurrentManager()) {
  InitAttributes();
}

CInterpreterOrHypothesis::CInterpreterOrHypothesis(CElementInstance* instance)
    : COrHypothesis(instance), attributes_(true, Corv::CurrentManager()) {
  InitAttributes();
}

void CInterpreterOrHypothesis::InitAttributes() {
  CInterpreterListElementClass* list = ListClassOf(*this);
  if (!list || list->GetMode() != CListElementClass::Or) CORV_INTERNAL_ERROR(kSource, 269);
  list->ReserveAttributeSlots(attributes_);
}

void CInterpreterOrHypothesis::GetField(int k, CTypifiedObjectBase* result) {
  if (!IsDefined()) ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, GetInstance()->GetFullName());
  auto* alternatives = dynamic_cast<CInterpreterOrElementClass*>(ListClassOf(*this));
  if (!alternatives) CORV_INTERNAL_ERROR(kSource, 281);
  if (k == 0) {
    WrapPointer<CExtendableBase, PTD_P_CExtendableBase>(&attributes_, result);
    return;
  }
  if (GetAlternativeIndex() != alternatives->FieldToSubElementIndex(k))
    ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, GetInstance()->GetFullName());
  WrapSubHypothesis(GetAlternative(), result, 292);
}

void CInterpreterOrHypothesis::AppendSubHypotheses(Corv::CArray<CHypothesis*>& hypotheses, int index) {
  if (!GetInstance() || !IsDefined()) ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, {});
  auto* alternatives = dynamic_cast<CInterpreterOrElementClass*>(ListClassOf(*this));
  if (!alternatives) CORV_INTERNAL_ERROR(kSource, 281);
  if (GetAlternativeIndex() != alternatives->GetSubElementIndex(index))
    ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, GetInstance()->GetFullName());
  hypotheses.Add(GetAlternative());
}

void CInterpreterOrHypothesis::AddField(const CTypeDescription*) { ThrowInvalidByteCode(); }
void CInterpreterOrHypothesis::SetField(int, const CTypifiedObjectBase&) { ThrowInvalidByteCode(); }
void CInterpreterOrHypothesis::GetMethodParameters(int, Corv::CArray<int>&) { ThrowInvalidByteCode(); }
void CInterpreterOrHypothesis::CallMethod(int, const Corv::CArray<CTypifiedObjectBase*>&, CTypifiedObjectBase*) {
  ThrowInvalidByteCode();
}
