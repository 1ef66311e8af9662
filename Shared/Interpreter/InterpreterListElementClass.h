// The list element classes as the interpreter sees them: the sequence
// (And) and alternative (Or) kinds keep the value type of their hypotheses
// (field 0 the attributes, field k the hypothesis of sub-element k - 1), the
// type of their collections (field k for sub-element k), the element's
// declared attributes and the look-back count of the relations programs of
// their sub-elements. The stroke analysis derives its concrete classes.
//
// Stored form, after the list part: an i32 attribute count, each attribute's
// name and predefined type id (i32), the look-back count (i32), then the base
// type ids of the hypothesis type and of the third type as small values. A
// negative count, a count beyond the bytes left, a type id outside the 74
// predefined types and a base id of 74 or more are ERR_BAD_ARCHIVE. Loading
// rebuilds the hypothesis, third and fourth types empty over their bases; the
// collection type is not stored and stays unset.
#pragma once

#include "Shared/Interpreter/DynamicTypeDescription.h"
#include "Shared/Interpreter/InterpreterElementClass.h"
#include "Shared/StructAnalyzer/ListElementClass.h"

class CVariablesStack;

// The name of field 0 of the hypothesis types that classes made in code build.
inline constexpr char16_t ATTRIBUTES_FIELD_NAME[] = u"@attributes";

class CInterpreterListElementClass : public CListElementClass, public CInterpreterElementClass {
public:
  struct Attribute {
    const CPredefinedTypeDescription* Type;
    Corv::CUnicodeString Name;
  };

  explicit CInterpreterListElementClass(int mode);
  ~CInterpreterListElementClass() override;
  void Serialize(Corv::CArchive& archive) override;

  const CTypeDescription* GetHypothesisType() const override;
  const CTypeDescription* GetCollectionType() const override;

  virtual void MarkHypothesisField(int k);
  virtual void MarkCollectionField(int k);
  // k itself, when it names a sub-element (internal error otherwise).
  virtual int GetSubElementIndex(int k) const = 0;

  // Builds the hypothesis type (field 0 the attributes), an empty collection
  // type and the third and fourth types over the given predefined bases (for
  // classes made in code).
  void InitTypes(int hypothesisBase, int attributeBase);
  void AddAttribute(const CPredefinedTypeDescription* type, const Corv::CUnicodeString& name);
  const Corv::CArray<Attribute>& GetAttributes() const { return attributes_; }
  int GetLookBackCount() const { return lookBackCount_; }
  void SetLookBackCount(int count) { lookBackCount_ = count; }
  bool HasSubElementNamed(const Corv::CUnicodeString& name) const;
  // One empty slot per attribute into the (empty) stack.
  void ReserveAttributeSlots(CVariablesStack& attributes) const;
  // Field k of a hypothesis as sub-element index k - 1; k comes from byte
  // code, so one outside 1 .. count is invalid byte code.
  int FieldToSubElementIndex(int k) const;
  // Whether k names a sub-element.
  bool IsSubElementIndex(int k) const { return k >= 0 && k < GetSubElementCount(); }
  const CDynamicTypeDescription* GetThirdType() const { return thirdType_.get(); }
  const CDynamicTypeDescription* GetFourthType() const { return fourthType_.get(); }

protected:
  // The checked add of both kinds; line is the first of the kind's three lines.
  void AddCheckedElement(CElement* element, const char* source, int line);

private:
  Corv::CPtr<CDynamicTypeDescription> hypothesisType_;
  Corv::CPtr<CDynamicTypeDescription> collectionType_;
  Corv::CArray<Attribute> attributes_;
  Corv::CPtr<CDynamicTypeDescription> thirdType_;
  Corv::CPtr<CDynamicTypeDescription> fourthType_;
  Corv::i32 lookBackCount_ = -1;
};

// The sequence kind (mode And).
class CInterpreterAndElementClass : public CInterpreterListElementClass {
public:
  CInterpreterAndElementClass() : CInterpreterListElementClass(And) {}
  void AddElement(CElement* element) override;
  // The child after the instance of h's newest sub-hypothesis, or the first
  // child when h has none; null after the last.
  CElementInstance* GetNextSubInstance(const CCompoundHypothesis* h) const override;
  int GetSubElementIndex(int k) const override;
};

// The alternative kind (mode Or).
class CInterpreterOrElementClass : public CInterpreterListElementClass {
public:
  CInterpreterOrElementClass() : CInterpreterListElementClass(Or) {}
  void AddElement(CElement* element) override;
  // An alternative has no sequence: internal error.
  CElementInstance* GetNextSubInstance(const CCompoundHypothesis* h) const override;
  int GetSubElementIndex(int k) const override;
};
