/*
 * Holds the hypotheses made for one occurrence of an element and decides which pointer the rest of
 * the analysis uses. Registration merges equal terminal hypotheses, and null hypotheses go through
 * the same registration, so the lists own them too.
 */
#include "Shared/StructAnalyzer/ElementInstance.h"

#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementClass.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "Shared/StructAnalyzer/HypothesisGenerator.h"

#include <memory>

namespace {
const char* const kSource = "ElementInstance";
}

CElementInstance::CElementInstance(CElement* element, CAnalyzerContext* context)
    : element_(element), context_(context) {}

CElementInstance::~CElementInstance() {
  for (CHypothesis* h : terminals_) delete h;
  for (CHypothesis* h : others_) delete h;
  terminals_.Clear();
  others_.Clear();
  DeleteChildren();
}

CHypothesisGenerator* CElementInstance::CreateGenerator() { return element_->CreateGenerator(this); }

// The caller must continue with the returned pointer, since h may already be deleted. Non-terminal
// hypotheses are stored without any comparison.
CHypothesis* CElementInstance::RegisterHypothesis(CHypothesis* h) {
  if (!h->IsTerminal()) {
    others_.Add(h);
    return h;
  }
  const Corv::u32 key = h->GetHashKey();
  // The first index whose key is greater: the entries before it with the
  // same key are the candidates, latest registered first.
  int first = 0, last = terminals_.GetSize();
  // For keys 3, 5, 5, 9 and a new key 5 the search ends at index 3. Entries 2 and 1 are then
  // compared, and without a match h goes in at 3, after its equals, which keeps the array sorted.
  while (first < last) {
    const int middle = first + (last - first) / 2;
    if (terminals_[middle]->GetHashKey() <= key)
      first = middle + 1;
    else
      last = middle;
  }
  for (int i = first - 1; i >= 0 && terminals_[i]->GetHashKey() == key; --i)
    if (h->IsEqual(*terminals_[i])) {
      delete h;
      return terminals_[i];
    }
  terminals_.InsertAt(first, h);
  return h;
}

CHypothesis* CElementInstance::MakeNullHypothesis(CHypothesisGenerator* generator) {
  if (generator->UsesSharedNullHypothesis()) return GetNullHypothesis();
  CHypothesis* h = generator->CreateNullHypothesis();
  if (!h) CORV_INTERNAL_ERROR(kSource, 137);
  return RegisterHypothesis(h);
}

CHypothesis* CElementInstance::GetNullHypothesis() {
  if (!nullHypothesis_) {
    // The generator comes straight from the element class and is not initialised, so
    // CreateNullHypothesis must work without set-up. It is deleted on leaving the block, while the
    // hypothesis lives on in the instance's lists.
    std::unique_ptr<CHypothesisGenerator> generator(element_->GetElementClass()->CreateGenerator(this));
    if (!generator) CORV_INTERNAL_ERROR(kSource, 145);
    CHypothesis* h = generator->CreateNullHypothesis();
    if (!h) CORV_INTERNAL_ERROR(kSource, 147);
    nullHypothesis_ = RegisterHypothesis(h);
  }
  return nullHypothesis_;
}

// Walks up to the root, putting each part in front. A level is left out when its parent excludes
// child names: for C under B under A, where B excludes them, the name is "A.B".
Corv::CUnicodeString CElementInstance::GetFullName() const {
  Corv::CUnicodeString name;
  for (const CElementInstance* level = this; level; level = level->GetParent()) {
    const CElementInstance* parent = level->GetParent();
    if (parent && !parent->GetElement()->IncludesChildNames()) continue;
    Corv::CUnicodeString part = level->GetElement()->GetCodeReference();
    if (!name.empty()) part += u'.';
    name.insert(0, part);
  }
  return name;
}
