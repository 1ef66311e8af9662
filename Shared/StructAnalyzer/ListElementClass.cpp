/*
 * Holds the ordered sub-elements of a list element and mirrors them into the instance tree.
 * Serialize stores or restores the mode and the sub-elements, CreateChildInstances makes a child
 * instance for each of them in the same order, and CollectElements walks the description
 * downwards.
 */
#include "Shared/StructAnalyzer/ListElementClass.h"

#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"

#include <memory>

CListElementClass::~CListElementClass() = default;

void CListElementClass::Serialize(Corv::CArchive& archive) {
  archive.SerializeVersion(0);
  if (archive.IsStoring()) {
    archive.WriteSmall(static_cast<Corv::u32>(mode_));
    archive.WriteCount(elements_.GetSize());
    for (const auto& element : elements_) WritePolymorphicObject(archive, element.get());
    return;
  }
  const Corv::u32 mode = archive.ReadSmall();
  // Checked while still unsigned, so a huge value cannot turn into a negative mode.
  if (mode > Repeatable) archive.Fail("bad list mode");
  mode_ = static_cast<int>(mode);
  // Every record takes at least its name's length word.
  const Corv::i32 count = archive.ReadCount(4);
  elements_.SetSize(count);
  try {
    for (Corv::i32 i = 0; i < count; ++i) {
      CElement* element = ReadPolymorphicObject<CElement>(archive);
      if (elements_[i].get() != element) elements_[i] = element;
    }
  } catch (...) {
    // What was not read yet is left out rather than kept as empty slots.
    int kept = 0;
    // Filled slots move to the front in their old order. If a fresh list of 5 fails on its third
    // record, slots 0 and 1 stay and the size becomes 2.
    for (int i = 0; i < elements_.GetSize(); ++i)
      if (elements_[i]) elements_[kept++] = elements_[i];
    elements_.SetSize(kept);
    throw;
  }
}

void CListElementClass::CreateChildInstances(CElementInstance* instance, bool noLimits) {
  // The flag is also passed to CreateInstance, so the child knows that no limits apply.
  const bool flag = mode_ == Repeatable || noLimits;
  for (const auto& element : elements_) {
    CElementInstance* child = element->CreateInstance(instance->GetContext(), flag);
    if (!flag) child->SetHypothesesLimit(element->GetHypothesesLimit());
    instance->AppendChild(child);
  }
}

void CListElementClass::CollectElements(Corv::CArray<CElement*>& elements) const {
  for (const auto& element : elements_) {
    // Parent first: an element precedes whatever its own class collects.
    elements.Add(element.get());
    element->GetElementClass()->CollectElements(elements);
  }
}

void CListElementClass::AddElement(CElement* element) {
  if (!element) CORV_INTERNAL_ERROR("ListElementClass", 11);
  elements_.Add(Corv::CPtr<CElement>(element));
}
