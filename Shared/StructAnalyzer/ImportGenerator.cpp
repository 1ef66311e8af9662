/*
 * Yields at most one hypothesis, a wrapper around what the imported class exported. The lookup,
 * registration and rating happen in StartGeneration, and the single generation step only finishes
 * the generator and hands over the stored result.
 */
#include "Shared/StructAnalyzer/ImportGenerator.h"

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/ImportElementClass.h"
#include "Shared/StructAnalyzer/ImportHypothesis.h"

namespace {
constexpr char kSource[] = "ImportGenerator";
}

CHypothesis* CImportGenerator::CreateNullHypothesis() { return new CImportHypothesis(GetInstance()); }

CQuality CImportGenerator::GetNextHypothesisQuality() {
  return result_ ? result_->GetQuality() : CQuality(WORST_QUALITY);
}

void CImportGenerator::StartGeneration() {
  auto* importClass = dynamic_cast<CImportElementClass*>(GetInstance()->GetElement()->GetElementClass());
  if (!importClass || !importClass->GetImportedClass()) CORV_INTERNAL_ERROR(kSource, 44);
  CHypothesis* exported = GetInstance()->GetContext()->FindExportedHypothesis(importClass->GetImportedClass());
  // The result stays null, so the step that follows finishes the generator and returns null.
  if (!exported) return;
  if (exported->GetInstance()->GetElement()->GetElementClass() != importClass->GetImportedClass())
    CORV_INTERNAL_ERROR(kSource, 49);
  result_ = static_cast<CImportHypothesis*>(
      GetInstance()->RegisterHypothesis(new CImportHypothesis(GetInstance(), exported)));
  result_->CalculateQuality();
}

CHypothesis* CImportGenerator::GenerateHypothesis() {
  // Finishing first is fine because clean-up leaves result_ untouched; the instance owns that
  // object.
  CleanUp();
  return result_;
}
