/*
 * Builds types at run time by layering named fields and methods over a predefined base type.
 * Adding a member checks its name, fills a heap record, appends it to the array that owns it and
 * enters it in a name map; a method also gets a descriptor in an array made on first use. The
 * position in the owning array is the member's index and does not change, since members are never
 * removed one by one. Conversions to other types are left to the base.
 */
#include "Shared/Interpreter/DynamicTypeDescription.h"

#include <memory>
#include <string>

namespace {

constexpr char SOURCE[] = "Shared\\Interpreter\\TypeDescription";

// Room in the field and method maps from the start.
constexpr int DYNAMIC_NAME_MAP_SIZE = 31;

// The read expression of field index of a field of type cppName; %0 is left
// for the object.
Corv::CString FieldReadExpression(int index, const Corv::CString& cppName) {
  // Index 3 and the name CFoo give "( static_cast<CFoo>(
  // CTypeInterpreter<PTD_CFoo>::GetTypifiedField( *%0, 3 ) ) )".
  Corv::CString text = "( static_cast<%2>( CTypeInterpreter<PTD_%2>::GetTypifiedField( *%0, %1 ) ) )";
  auto replace = [&text](const char* mark, const Corv::CString& by) {
    // The search resumes behind the inserted text, so a mark inside a replacement is not expanded
    // again.
    for (std::size_t at = text.find(mark); at != Corv::CString::npos; at = text.find(mark, at + by.size()))
      text.replace(at, 2, by);
  };
  replace("%1", Corv::CString(std::to_string(index)));
  replace("%2", cppName);
  return text;
}

// Null for a type that is not dynamic, which the callers use to tell the two kinds apart.
const CDynamicTypeDescription* AsDynamic(const CTypeDescription* type) {
  return dynamic_cast<const CDynamicTypeDescription*>(type);
}

} // namespace

// The initializers run before the null check in the body, hence the separate test of base when
// reading its interpreter.
CDynamicTypeDescription::CDynamicTypeDescription(Corv::CUnicodeString name, const CPredefinedTypeDescription* base)
    : interpreter_(base ? base->Interpreter : nullptr), name_(std::move(name)), base_(base),
      toBase_{base, this, 0, 0}, fieldNames_(DYNAMIC_NAME_MAP_SIZE), methodNames_(DYNAMIC_NAME_MAP_SIZE) {
  if (!base) CORV_INTERNAL_ERROR(SOURCE, 190);
}

CDynamicTypeDescription::~CDynamicTypeDescription() {
  // This array points at descriptors inside the method records, so it goes before them.
  delete generatedMethods_;
  for (int i = methods_.GetSize() - 1; i >= 0; --i) delete methods_[i];
  for (int i = fields_.GetSize() - 1; i >= 0; --i) delete fields_[i];
}

int CDynamicTypeDescription::AddDynamicField(const CTypeDescription* type, const Corv::CUnicodeString& name,
                                             std::intptr_t creatorValue) {
  if (!type) CORV_INTERNAL_ERROR(SOURCE, 216);
  // Fields, methods and base members share one set of names, so a new field cannot hide any of
  // them.
  if (HasMember(name.c_str())) CORV_INTERNAL_ERROR(SOURCE, 217);
  auto field = std::make_unique<CDynamicFieldRecord>();
  field->Type = type;
  field->DynamicType = AsDynamic(type);
  field->Name = name;
  field->Index = fields_.GetSize();
  field->ReadExpression = FieldReadExpression(field->Index, type->GetCppName());
  field->CreatorValue = creatorValue;
  // The array gets the pointer while the unique_ptr still owns the record, so a throwing Add does
  // not leak it; afterwards the array is the owner.
  fields_.Add(field.get());
  CDynamicFieldRecord* record = field.release();
  // The key is the record's own string, which lives as long as the type, not the caller's
  // argument.
  fieldNames_.Add(record->Name.c_str(), record);
  return record->Index;
}

int CDynamicTypeDescription::AddDynamicMethod(const Corv::CUnicodeString& name, const CTypeDescription* resultType,
                                              const Corv::CArray<int>& parameterTypeIds,
                                              std::intptr_t creatorValue) {
  if (!resultType) CORV_INTERNAL_ERROR(SOURCE, 258);
  if (HasMember(name.c_str())) CORV_INTERNAL_ERROR(SOURCE, 259);
  auto method = std::make_unique<CDynamicMethodRecord>();
  for (int typeId : parameterTypeIds) {
    CPredefinedFunctionArgument argument;
    argument.Type = GetPredefinedTypeDescription(typeId);
    method->Arguments.Add(argument);
  }
  method->ResultType = resultType;
  method->DynamicResultType = AsDynamic(resultType);
  method->Name = name;
  method->Index = methods_.GetSize();
  method->CreatorValue = creatorValue;

  // The descriptor's result type is the predefined type that carries the
  // result's values; the record keeps the exact one.
  CPredefinedFunctionDescription& d = method->Descriptor;
  d.Id = method->Index;
  d.Name = method->Name.c_str();
  // A dynamic result is described by its base type; any other result must itself be predefined, or
  // the cast gives null and the next check raises the error.
  d.ResultType = method->DynamicResultType ? method->DynamicResultType->GetBaseType()
                                           : dynamic_cast<const CPredefinedTypeDescription*>(resultType);
  if (!d.ResultType) CORV_INTERNAL_ERROR(SOURCE, 258);
  d.ArgumentCount = method->Arguments.GetSize();
  // Taken only after the last argument is added, because growth could move the elements.
  d.Arguments = method->Arguments.Data();

  if (!generatedMethods_) {
    generatedMethods_ = new CPredefinedFunctionArray;
    generatedMethods_->SetUpNames(DYNAMIC_NAME_MAP_SIZE);
  }
  methods_.Add(method.get());
  CDynamicMethodRecord* record = method.release();
  // The array chooses the position, so a descriptor's place here may differ from the method's
  // index; its Id carries the index.
  generatedMethods_->InsertAt(&record->Descriptor, generatedMethods_->FindInsertPosition(&record->Descriptor));
  generatedMethods_->AddNames(&record->Descriptor);
  methodNames_.Add(record->Name.c_str(), record);
  return record->Index;
}

bool CDynamicTypeDescription::HasMember(TNameRef name) const {
  return fieldNames_.Find(name, 0) || base_->HasMember(name) || methodNames_.Find(name, 0);
}

// The base's conversions apply unchanged because a value of this type is a value of its base.
const CTypeConversion* CDynamicTypeDescription::FindConversion(const CTypeDescription* target) const {
  return target == base_ ? &toBase_ : base_->FindConversion(target);
}

const CDynamicFieldRecord* CDynamicTypeDescription::FindField(TNameRef name) const {
  return fieldNames_.Find(name, 0);
}

const CDynamicMethodRecord* CDynamicTypeDescription::FindDynamicMethod(TNameRef name) const {
  return methodNames_.Find(name, 0);
}

const CDynamicFieldRecord& CDynamicTypeDescription::GetField(int field) const {
  if (field < 0 || field >= fields_.GetSize()) CORV_INTERNAL_ERROR(SOURCE, 230);
  return *fields_[field];
}

const CTypeDescription* CDynamicTypeDescription::GetFieldType(int field) const { return GetField(field).Type; }

void CDynamicTypeDescription::SetFieldFlag(int field, bool flag) {
  // Called only for its range check; the flag is then set through the non-const pointer.
  GetField(field);
  fields_[field]->Flag = flag;
}

const CDynamicMethodRecord& CDynamicTypeDescription::GetMethod(int method) const {
  if (method < 0 || method >= methods_.GetSize()) CORV_INTERNAL_ERROR(SOURCE, 270);
  return *methods_[method];
}
