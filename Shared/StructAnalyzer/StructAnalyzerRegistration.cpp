/*
 * Puts two element class records and one message text into the framework's registries, and takes
 * them out again in reverse order.
 */
#include "Shared/StructAnalyzer/StructAnalyzerRegistration.h"

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ImportElementClass.h"

namespace {

// The 1 passed to AddMessages and RemoveMessages is this table's length and must grow with it.
const Corv::MessageText ANALYZER_MESSAGES[] = {
    {ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE.Id(), u"Повторный экспорт гипотезы того же типа"},
};

} // namespace

void RegisterStructAnalyzer() {
  CElement::ClassRecord().Register();
  CImportElementClass::ClassRecord().Register();
  Corv::AddMessages(ANALYZER_MESSAGES, 1);
}

void UnregisterStructAnalyzer() {
  Corv::RemoveMessages(ANALYZER_MESSAGES, 1);
  CImportElementClass::ClassRecord().Unregister();
  CElement::ClassRecord().Unregister();
}
