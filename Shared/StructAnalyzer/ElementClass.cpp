/*
 * Supplies neutral defaults for element classes without sub-elements: nothing stored, no child
 * instances and nothing to collect, which leaves only CreateGenerator to implement.
 */
#include "Shared/StructAnalyzer/ElementClass.h"

CElementClass::~CElementClass() = default;

void CElementClass::Serialize(Corv::CArchive&) {}

void CElementClass::CreateChildInstances(CElementInstance*, bool) {}

void CElementClass::CollectElements(Corv::CArray<CElement*>&) const {}

void CElementClass::SetDebugInfo(const Corv::CUnicodeString& text) {
  if (debugInfo_) CORV_INTERNAL_ERROR("ElementClass", 21);
  debugInfo_ = std::make_unique<Corv::CUnicodeString>(text);
}
