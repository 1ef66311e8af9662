/*
 * Represents an imported match by pointing at the exported hypothesis and forwarding to it.
 * Extension lookups on a defined object go to the imported hypothesis, while a null object answers
 * with its own extension. Program access is limited to reading field 0; other requests end in an
 * error.
 */
#include "Shared/StructAnalyzer/ImportHypothesis.h"

#include "Shared/Interpreter/InterpreterElementClass.h"
#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/HypothesisExtension.h"

namespace {
constexpr char kSource[] = "ImportHypothesis";
}

CImportHypothesis::CImportHypothesis(CElementInstance* instance, CHypothesis* imported)
    : CHypothesis(instance), imported_(imported) {
  // The base constructor leaves the object null, so a defined hypothesis must clear the flag
  // itself.
  SetNull(false);
  MultiplyQuality(imported->GetQuality().value);
}

CImportHypothesis::CImportHypothesis(CElementInstance* instance)
    : CHypothesis(instance), extension_(instance->GetContext()->CreateHypothesisExtension()) {}

CImportHypothesis::~CImportHypothesis() = default;

CHypothesisExtension* CImportHypothesis::GetExtension() const {
  // A null object has no imported hypothesis, so this case must be handled before imported_ is
  // used.
  if (!IsDefined()) {
    if (!extension_) CORV_INTERNAL_ERROR(kSource, 46);
    return extension_.get();
  }
  if (!imported_) CORV_INTERNAL_ERROR(kSource, 49);
  return imported_->GetExtension();
}

bool CImportHypothesis::IsEqual(const CHypothesis& other) const {
  auto* import = dynamic_cast<const CImportHypothesis*>(&other);
  // Identity of the imported object decides, not its content. Two null import hypotheses are equal
  // too, since both pointers are null.
  return import && import->imported_ == imported_;
}

void CImportHypothesis::GetField(int k, CTypifiedObjectBase* result) {
  if (!IsDefined()) ThrowInterpreterError(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, GetInstance()->GetFullName());
  if (k != 0) ThrowInvalidByteCode();
  if (!imported_) CORV_INTERNAL_ERROR(kSource, 64);
  // The imported element's own class does the wrapping, so the value gets that element's type and
  // not the import type.
  RequireInterpreterClass(imported_->GetInstance()->GetElement()->GetElementClass(), kSource, 67)
      .WrapHypothesis(imported_, result);
}

void CImportHypothesis::AddField(const CTypeDescription*) { ThrowInvalidByteCode(); }

void CImportHypothesis::SetField(int k, const CTypifiedObjectBase&) {
  // Field 0 exists but is read-only, so it gets its own error; other indices are invalid byte
  // code.
  if (k == 0) ThrowInterpreterError(ERR_INTERPRETER_SETTING_STRUCT_ELEMENT);
  ThrowInvalidByteCode();
}

void CImportHypothesis::GetMethodParameters(int, Corv::CArray<int>&) { ThrowInvalidByteCode(); }

void CImportHypothesis::CallMethod(int, const Corv::CArray<CTypifiedObjectBase*>&, CTypifiedObjectBase*) {
  ThrowInvalidByteCode();
}
