// Type descriptions: what a type of the description language is called, how
// its values are written in generated code and as literals, which built-in
// operations it owns and to which types its values convert at what cost.
#pragma once

#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/Interpreter/PredefinedTypes.h"
#include "corvel/Exception.h"

class CCompiledExpression;
class CPredefinedTypeInterpreter;
class CTypifiedObjectBase;
class CTypeDescription;
struct CDynamicFieldRecord;
struct CDynamicMethodRecord;

// One row of the conversion table: a value of Source converts to Target by
// the global conversion descriptor with id ConversionId.
struct CTypeConversion {
  const CTypeDescription* Target;
  const CTypeDescription* Source;
  Corv::i32 ConversionId;
  Corv::i32 Cost;
  // The registered conversion descriptor, or null before it is registered
  // (and for a dynamic type's conversion to its base, which has none).
  const CPredefinedFunctionDescription* GetConversion() const;
};

inline constexpr int TYPE_CONVERSIONS_COUNT = 75;
// The id of the conversion descriptor of entry 0.
inline constexpr Corv::i32 FIRST_CONVERSION_ID = 1542;
// The 75 conversions grouped by source type; entry k is descriptor 1542 + k.
extern const CTypeConversion TypeConversionTable[TYPE_CONVERSIONS_COUNT];

class CTypeDescription {
public:
  virtual ~CTypeDescription() = default;
  virtual bool HasMember(TNameRef name) const = 0;
  // The handle of the single member under the name.
  virtual const CInstructionRef* FindMember(TNameRef name) const = 0;
  virtual const CTypeConversion* FindConversion(const CTypeDescription* target) const = 0;
  virtual const CDynamicFieldRecord* FindField(TNameRef name) const = 0;
  virtual int GetFieldCount() const = 0;
  virtual const CTypeDescription* GetFieldType(int field) const = 0;
  virtual void SetFieldFlag(int field, bool flag) = 0;
  virtual Corv::CUnicodeString GetName() const = 0;
  virtual Corv::CUnicodeString GetDisplayName() const = 0;
  virtual Corv::CString GetCppName() const = 0;
  virtual const CPredefinedFunctionArray* GetMethods() const = 0;
  virtual const CPredefinedFunctionArray* GetOwnerObject() const = 0;
  virtual const CDynamicMethodRecord* FindDynamicMethod(TNameRef name) const = 0;

protected:
  constexpr CTypeDescription() = default;
};

// Appends a literal of the value's type to a program.
using TLiteralAppender = void (*)(const CTypifiedObjectBase& value, CCompiledExpression& code);

// The static description of one predefined type.
class CPredefinedTypeDescription final : public CTypeDescription {
public:
  constexpr CPredefinedTypeDescription(CPredefinedTypeInterpreter* interpreter, int id,
                                       const char16_t* languageName, const char* codeName,
                                       const char* defaultValue, int valueSize,
                                       TLiteralAppender appendLiteral, int conversionCount,
                                       int firstConversion)
      : Interpreter(interpreter), Id(id), LanguageName(languageName), CodeName(codeName),
        DefaultValue(defaultValue), ValueSize(valueSize), AppendLiteral(appendLiteral),
        ConversionCount(conversionCount), FirstConversion(firstConversion) {}
  CPredefinedTypeDescription(const CPredefinedTypeDescription&) = delete;
  CPredefinedTypeDescription& operator=(const CPredefinedTypeDescription&) = delete;

  bool HasMember(TNameRef name) const override;
  const CInstructionRef* FindMember(TNameRef name) const override;
  const CTypeConversion* FindConversion(const CTypeDescription* target) const override;
  const CDynamicFieldRecord* FindField(TNameRef) const override { return nullptr; }
  int GetFieldCount() const override { return 0; }
  const CTypeDescription* GetFieldType(int field) const override;
  void SetFieldFlag(int field, bool flag) override;
  Corv::CUnicodeString GetName() const override { return LanguageName; }
  Corv::CUnicodeString GetDisplayName() const override;
  Corv::CString GetCppName() const override { return CodeName; }
  const CPredefinedFunctionArray* GetMethods() const override { return &Methods; }
  const CPredefinedFunctionArray* GetOwnerObject() const override { return nullptr; }
  const CDynamicMethodRecord* FindDynamicMethod(TNameRef) const override { return nullptr; }

  CPredefinedTypeInterpreter* Interpreter;
  Corv::i32 Id;
  const char16_t* LanguageName;
  const char* CodeName;
  // Code text of the default value; "" for most types.
  const char* DefaultValue;
  // The size of one value in stored and compiled forms (StoredValueSize);
  // the interpreter records the native size of the value in memory.
  Corv::i32 ValueSize;
  CPredefinedFunctionArray Methods;
  TLiteralAppender AppendLiteral;
  Corv::i32 ConversionCount;
  // TYPE_CONVERSIONS_COUNT when the type has no conversions.
  Corv::i32 FirstConversion;
  // Null for every predefined type: the display name is the language name.
  const Corv::CMessage* DisplayName = nullptr;
};

// The 74 descriptions by id.
extern constinit CPredefinedTypeDescription* const PredefinedTypesTable[PREDEFINED_TYPES_COUNT];
// The description of a type id; a bad id is an internal error.
CPredefinedTypeDescription* GetPredefinedTypeDescription(int typeId);
// The first of the 74 types, in id order, whose language name matches (case
// of Cyrillic letters ignored, up to the first blank); null when none does.
CPredefinedTypeDescription* FindPredefinedType(TNameRef languageName);

// The literal appender of type N.
template <int N> void AppendLiteral(const CTypifiedObjectBase& value, CCompiledExpression& code);
