#include "Shared/Interpreter/InterpreterListElementClass.h"

#include "Shared/Interpreter/VariablesStack.h"
#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"

namespace {

constexpr char kSource[] = "InterpreterListElementClass";

Corv::CPtr<CDynamicTypeDescription> MakeType(int baseId) {
  return Corv::CPtr<CDynamicTypeDescription>(
      new CDynamicTypeDescription(Corv::CUnicodeString(), GetPredefinedTypeDescription(baseId)));
}

Corv::u32 BaseId(const CDynamicTypeDescription* type) {
  if (!type) CORV_INTERNAL_ERROR(kSource, 60);
  return static_cast<Corv::u32>(type->GetBaseType()->Id);
}

Corv::i32 ReadBaseId(Corv::CArchive& archive) {
  const Corv::u32 id = archive.ReadSmall();
  if (id >= static_cast<Corv::u32>(PREDEFINED_TYPES_COUNT)) archive.Fail("bad base type id");
  return static_cast<Corv::i32>(id);
}

} // namespace

CInterpreterListElementClass::CInterpreterListElementClass(int mode) : CListElementClass(mode) {}

CInterpreterListElementClass::~CInterpreterListElementClass() = default;

void CInterpreterListElementClass::Serialize(Corv::CArchive& archive) {
  CListElementClass::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteValue<Corv::i32>(attributes_.GetSize());
    for (Attribute& attribute : attributes_) {
      archive.Serialize(attribute.Name);
      archive.WriteValue<Corv::i32>(attribute.Type->Id);
    }
    archive.WriteValue<Corv::i32>(lookBackCount_);
    archive.WriteSmall(BaseId(hypothesisType_.get()));
    archive.WriteSmall(BaseId(thirdType_.get()));
    return;
  }
  // Every attribute takes at least its name's length word and its type id.
  const Corv::i32 count = archive.ReadCount(8);
  Corv::CArray<Attribute> attributes;
  for (Corv::i32 i = 0; i < count; ++i) {
    Attribute attribute;
    archive.Serialize(attribute.Name);
    const Corv::i32 id = archive.ReadValue<Corv::i32>();
    if (id < 0 || id >= PREDEFINED_TYPES_COUNT) archive.Fail("bad attribute type id");
    attribute.Type = GetPredefinedTypeDescription(id);
    attributes.Add(attribute);
  }
  const Corv::i32 lookBack = archive.ReadValue<Corv::i32>();
  const Corv::i32 hypothesisBase = ReadBaseId(archive);
  const Corv::i32 attributeBase = ReadBaseId(archive);
  attributes_ = attributes;
  lookBackCount_ = lookBack;
  hypothesisType_ = MakeType(hypothesisBase);
  thirdType_ = MakeType(attributeBase);
  fourthType_ = MakeType(attributeBase);
  collectionType_ = nullptr;
}

const CTypeDescription* CInterpreterListElementClass::GetHypothesisType() const {
  if (!hypothesisType_) CORV_INTERNAL_ERROR(kSource, 70);
  return hypothesisType_.get();
}

const CTypeDescription* CInterpreterListElementClass::GetCollectionType() const {
  if (!collectionType_) CORV_INTERNAL_ERROR(kSource, 75);
  return collectionType_.get();
}

void CInterpreterListElementClass::MarkHypothesisField(int k) {
  if (!hypothesisType_) CORV_INTERNAL_ERROR(kSource, 70);
  hypothesisType_->SetFieldFlag(k + 1, true);
}

void CInterpreterListElementClass::MarkCollectionField(int k) {
  if (!collectionType_) CORV_INTERNAL_ERROR(kSource, 75);
  collectionType_->SetFieldFlag(k, true);
}

void CInterpreterListElementClass::InitTypes(int hypothesisBase, int attributeBase) {
  hypothesisType_ = MakeType(hypothesisBase);
  // Field 0 of a hypothesis is its attributes object.
  hypothesisType_->AddDynamicField(GetPredefinedTypeDescription(PTD_P_CExtendableBase), ATTRIBUTES_FIELD_NAME, 0);
  collectionType_ = MakeType(PTD_P_CHypothesesCollection);
  thirdType_ = MakeType(attributeBase);
  fourthType_ = MakeType(attributeBase);
}

void CInterpreterListElementClass::AddAttribute(const CPredefinedTypeDescription* type,
                                                const Corv::CUnicodeString& name) {
  if (!type) CORV_INTERNAL_ERROR(kSource, 98);
  attributes_.Add(Attribute{type, name});
}

bool CInterpreterListElementClass::HasSubElementNamed(const Corv::CUnicodeString& name) const {
  for (int i = 0; i < GetSubElementCount(); ++i)
    if (GetSubElement(i)->GetCodeReference() == name) return true;
  return false;
}

void CInterpreterListElementClass::ReserveAttributeSlots(CVariablesStack& attributes) const {
  if (attributes.GetCount() != 0) CORV_INTERNAL_ERROR(kSource, 141);
  for (int i = 0; i < attributes_.GetSize(); ++i) attributes.AddEmpty();
}

int CInterpreterListElementClass::FieldToSubElementIndex(int k) const {
  if (k < 1 || k > GetSubElementCount()) ThrowInvalidByteCode();
  return k - 1;
}

void CInterpreterListElementClass::AddCheckedElement(CElement* element, const char* source, int line) {
  if (!element) CORV_INTERNAL_ERROR(source, line);
  if (HasSubElementNamed(element->GetCodeReference())) CORV_INTERNAL_ERROR(source, line);
  CInterpreterElementClass& sub = RequireInterpreterClass(element->GetElementClass(), source, line);
  if (!hypothesisType_ || !collectionType_) CORV_INTERNAL_ERROR(source, line);
  CListElementClass::AddElement(element);
  const int count = GetSubElementCount();
  const auto creator = reinterpret_cast<std::intptr_t>(static_cast<CCodeReferenceObject*>(element));
  if (hypothesisType_->AddDynamicField(sub.GetHypothesisType(), element->GetCodeReference(), creator) != count)
    CORV_INTERNAL_ERROR(source, line + 2);
  if (collectionType_->AddDynamicField(sub.GetCollectionType(), element->GetCodeReference(), creator) != count - 1)
    CORV_INTERNAL_ERROR(source, line + 3);
}

void CInterpreterAndElementClass::AddElement(CElement* element) { AddCheckedElement(element, kSource, 152); }

CElementInstance* CInterpreterAndElementClass::GetNextSubInstance(const CCompoundHypothesis* h) const {
  if (CHypothesis* newest = h->GetLastSubHypothesis()) return newest->GetInstance()->GetNextSibling();
  return h->GetInstance()->GetFirstChild();
}

int CInterpreterAndElementClass::GetSubElementIndex(int k) const {
  if (!IsSubElementIndex(k)) CORV_INTERNAL_ERROR(kSource, 176);
  return k;
}

void CInterpreterOrElementClass::AddElement(CElement* element) { AddCheckedElement(element, kSource, 185); }

CElementInstance* CInterpreterOrElementClass::GetNextSubInstance(const CCompoundHypothesis*) const {
  CORV_INTERNAL_ERROR(kSource, 134);
  return nullptr;
}

int CInterpreterOrElementClass::GetSubElementIndex(int k) const {
  if (!IsSubElementIndex(k)) CORV_INTERNAL_ERROR(kSource, 203);
  return k;
}
