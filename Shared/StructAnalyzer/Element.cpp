/*
 * Ties an element's stored settings to the element class that does the kind-specific work.
 * Instances and generators are made here in two stages, construction and then filling or
 * initialising, with the object held so that a failure between the two frees it. An element needs
 * its class before it can be stored, instantiated or asked for a generator.
 */
#include "Shared/StructAnalyzer/Element.h"

#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/HypothesisGenerator.h"

namespace {
const char* const kSource = "Element";
}

CSerializableClassInfoInstance<CElement>& CElement::ClassRecord() {
  static CSerializableClassInfoInstance<CElement> record{u"CElement"};
  return record;
}

CElement::~CElement() = default;

// One routine serves both directions, so the order of the calls is the stored format and has to
// stay the same for reading and writing. Only the class record at the end is handled separately
// for each direction.
void CElement::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(3);
  archive.SerializeVersion(0);
  archive.Serialize(codeReference_);
  archive.SerializeObject(calculator_);
  archive.Serialize(maxQuality_.value);
  archive.Serialize(maxRelationQuality_.value);
  archive.Serialize(hypothesesLimit_);
  archive.Serialize(needToExport_);
  if (archive.IsStoring()) {
    if (!class_) CORV_INTERNAL_ERROR(kSource, 80);
    WritePolymorphicObject(archive, class_.get());
    return;
  }
  class_ = ReadPolymorphicObject<CElementClass>(archive);
  if (debugInfo_) CORV_INTERNAL_ERROR(kSource, 92);
}

// BEST_QUALITY is the loosest bound, so the search's remaining-quality bounds are not lowered by
// this element.
void CElement::ResetQualityBounds() {
  maxQuality_ = BEST_QUALITY;
  maxRelationQuality_ = BEST_QUALITY;
}

CElementInstance* CElement::CreateInstance(CAnalyzerContext* context, bool noLimits) {
  if (!class_) CORV_INTERNAL_ERROR(kSource, 110);
  auto instance = std::make_unique<CElementInstance>(this, context);
  class_->CreateChildInstances(instance.get(), noLimits);
  return instance.release();
}

CHypothesisGenerator* CElement::CreateGenerator(CElementInstance* instance) {
  if (!class_) CORV_INTERNAL_ERROR(kSource, 120);
  std::unique_ptr<CHypothesisGenerator> generator(class_->CreateGenerator(instance));
  if (!generator) CORV_INTERNAL_ERROR(kSource, 122);
  // Initialize runs after construction because it is virtual and must reach the concrete
  // generator's override.
  generator->Initialize();
  return generator.release();
}

CRelationsCalculator& CElement::RequireRelationsCalculator() const {
  if (!calculator_) CORV_INTERNAL_ERROR(kSource, 130);
  return *calculator_;
}

void CElement::CollectElements(Corv::CArray<CElement*>& elements) {
  elements.Add(this);
  if (class_) class_->CollectElements(elements);
}
