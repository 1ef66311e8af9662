// Dynamic types: named types with fields and methods layered over a
// predefined base type, made by the element classes of the structural
// analyzer. Values of a dynamic type are values of its base type; the fields
// and methods are reached through the generic field and method instructions.
#pragma once

#include "Shared/Interpreter/NameMap.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "corvel/Object.h"

#include <cstdint>

class CDynamicTypeDescription;

struct CDynamicFieldRecord {
  const CTypeDescription* Type = nullptr;
  // Keeps a dynamic field type alive.
  Corv::CPtr<const CDynamicTypeDescription> DynamicType;
  Corv::CUnicodeString Name;
  // How generated code reads the field; %0 stands for the object.
  Corv::CString ReadExpression;
  Corv::CString SecondText;
  // The generic instruction that reaches the field.
  Corv::i32 Instruction = 4;
  Corv::i32 Reserved = 0;
  Corv::i32 Index = 0;
  // The creator's value (the element classes pass an object address here).
  std::intptr_t CreatorValue = 0;
  // Set by SetFieldFlag.
  bool Flag = false;
};

struct CDynamicMethodRecord {
  Corv::CFastArray<CPredefinedFunctionArgument, 8> Arguments;
  // The descriptor registered in the type's generated-method registry.
  CPredefinedFunctionDescription Descriptor;
  const CTypeDescription* ResultType = nullptr;
  // Keeps a dynamic result type alive.
  Corv::CPtr<const CDynamicTypeDescription> DynamicResultType;
  Corv::CUnicodeString Name;
  Corv::CString CodeText;
  // The generic instruction that reaches the method.
  Corv::i32 Instruction = 7;
  Corv::i32 Index = 0;
  // The creator's value.
  std::intptr_t CreatorValue = 0;
};

class CDynamicTypeDescription final : public Corv::IObject, public CTypeDescription {
public:
  // A type named name over base; reference count 0.
  CDynamicTypeDescription(Corv::CUnicodeString name, const CPredefinedTypeDescription* base);
  CDynamicTypeDescription(const CDynamicTypeDescription&) = delete;
  CDynamicTypeDescription& operator=(const CDynamicTypeDescription&) = delete;
  ~CDynamicTypeDescription() override;

  // A new field of the type; its index, which is the field count before the
  // call. A name the type already has as a member is an internal error.
  int AddDynamicField(const CTypeDescription* type, const Corv::CUnicodeString& name,
                      std::intptr_t creatorValue);
  // A new method with parameters of the given predefined type ids; its index.
  // A name the type already has as a member is an internal error.
  int AddDynamicMethod(const Corv::CUnicodeString& name, const CTypeDescription* resultType,
                       const Corv::CArray<int>& parameterTypeIds, std::intptr_t creatorValue);

  bool HasMember(TNameRef name) const override;
  const CInstructionRef* FindMember(TNameRef name) const override { return base_->FindMember(name); }
  const CTypeConversion* FindConversion(const CTypeDescription* target) const override;
  const CDynamicFieldRecord* FindField(TNameRef name) const override;
  int GetFieldCount() const override { return fields_.GetSize(); }
  const CTypeDescription* GetFieldType(int field) const override;
  void SetFieldFlag(int field, bool flag) override;
  Corv::CUnicodeString GetName() const override { return name_; }
  Corv::CUnicodeString GetDisplayName() const override { return base_->GetDisplayName(); }
  Corv::CString GetCppName() const override { return base_->GetCppName(); }
  const CPredefinedFunctionArray* GetMethods() const override { return base_->GetMethods(); }
  const CPredefinedFunctionArray* GetOwnerObject() const override { return generatedMethods_; }
  const CDynamicMethodRecord* FindDynamicMethod(TNameRef name) const override;

  CPredefinedTypeInterpreter* GetTypeInterpreter() const { return interpreter_; }
  const CPredefinedTypeDescription* GetBaseType() const { return base_; }
  const CDynamicFieldRecord& GetField(int field) const;
  int GetMethodCount() const { return methods_.GetSize(); }
  const CDynamicMethodRecord& GetMethod(int method) const;

private:
  CPredefinedTypeInterpreter* interpreter_;
  Corv::CUnicodeString name_;
  const CPredefinedTypeDescription* base_;
  CTypeConversion toBase_;
  CNameMap<CDynamicFieldRecord> fieldNames_;
  // Records live apart so that the names the maps hold stay in place.
  Corv::CArray<CDynamicFieldRecord*> fields_;
  CNameMap<CDynamicMethodRecord> methodNames_;
  Corv::CArray<CDynamicMethodRecord*> methods_;
  // Made with the first method.
  CPredefinedFunctionArray* generatedMethods_ = nullptr;
};
