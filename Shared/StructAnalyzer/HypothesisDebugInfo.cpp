/*
 * Builds numbered debug texts from a prefix, a counter value and a line end.
 */
#include "Shared/StructAnalyzer/HypothesisDebugInfo.h"

#include <string>

namespace {

Corv::CUnicodeString NumberedText(const char* prefix, long long& counter) {
  // The old value is printed before the increment, so the first hypothesis reads "ID = 0".
  return Corv::CUnicodeString::FromAscii(std::string(prefix) + std::to_string(counter++) + "\r\n");
}

long long g_nextHypothesisNumber = 0;
long long g_nextGeneratorNumber = 0;

} // namespace

CHypothesisDebugInfo::CHypothesisDebugInfo() : text_(NumberedText("ID = ", g_nextHypothesisNumber)) {}

CHypothesisGeneratorDebugInfo::CHypothesisGeneratorDebugInfo()
    : text_(NumberedText("GeneratorID = ", g_nextGeneratorNumber)) {}
