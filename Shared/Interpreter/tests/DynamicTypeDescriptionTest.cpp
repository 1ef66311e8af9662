// Dynamic types: fields and methods over a predefined base type.
#include "Shared/Interpreter/DynamicTypeDescription.h"
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

using namespace InterpreterTests;

namespace {

constexpr char SOURCE[] = "Shared\\Interpreter\\TypeDescription";

const CPredefinedTypeDescription* Predefined(int id) { return GetPredefinedTypeDescription(id); }

TEST(DynamicTypeDescription, ConvertsToItsBaseAtNoCostAndAsksTheBaseOtherwise) {
  const CPredefinedTypeDescription* base = Predefined(PTD_P_CCalligraphCompoundHypothesis);
  Corv::CPtr<CDynamicTypeDescription> type(new CDynamicTypeDescription(u"Буква", base));
  EXPECT_EQ(type->GetName(), u"Буква");
  // The display name is that of the base, although the type has a name of its own.
  EXPECT_EQ(type->GetDisplayName(), base->GetName());
  EXPECT_EQ(type->GetCppName(), "P_CCalligraphCompoundHypothesis");
  EXPECT_EQ(type->GetMethods(), base->GetMethods());
  EXPECT_EQ(type->GetTypeInterpreter(), base->Interpreter);
  EXPECT_EQ(type->GetOwnerObject(), nullptr);

  const CTypeConversion* toBase = type->FindConversion(base);
  ASSERT_NE(toBase, nullptr);
  EXPECT_EQ(toBase->Target, base);
  // The row names the dynamic type as its source, so it belongs to this type and is not one of the
  // base's rows.
  EXPECT_EQ(toBase->Source, type.get());
  EXPECT_EQ(toBase->Cost, 0);
  // A null conversion means there is nothing to run: both types have the same interpreter, so the
  // value can be used as it is.
  EXPECT_EQ(toBase->GetConversion(), nullptr);
  // Other targets are the base's rows.
  EXPECT_EQ(type->FindConversion(Predefined(PTD_P_CHypothesis)),
            base->FindConversion(Predefined(PTD_P_CHypothesis)));
  // The comparison above would also pass with two nulls, so this makes sure that a row exists.
  EXPECT_NE(type->FindConversion(Predefined(PTD_P_CHypothesis)), nullptr);
  EXPECT_EQ(type->FindConversion(Predefined(PTD_int)), nullptr);
  // A type without conversion rows answers null for every target.
  for (int target = 0; target < PREDEFINED_TYPES_COUNT; ++target)
    EXPECT_EQ(Predefined(PTD_CImageSegment)->FindConversion(Predefined(target)), nullptr);
}

TEST(DynamicTypeDescription, FieldsAreNumberedNamedAndFlagged) {
  Corv::CPtr<CDynamicTypeDescription> inner(
      new CDynamicTypeDescription(u"", Predefined(PTD_P_CCalligraphOrHypothesis)));
  // The plain pointer is for the calls below, while holder owns the type and destroys it near the
  // end of the test.
  CDynamicTypeDescription* type = new CDynamicTypeDescription(u"", Predefined(PTD_P_CCalligraphCompoundHypothesis));
  Corv::CPtr<CDynamicTypeDescription> holder(type);

  // The address of a local serves as a recognisable creator value, which must come back unchanged
  // from the field record.
  int marker = 0;
  EXPECT_EQ(type->AddDynamicField(Predefined(PTD_P_CExtendableBase), u"атрибуты", 0), 0);
  // The name has two words with two spaces between them, and the field must be found by either
  // word.
  EXPECT_EQ(type->AddDynamicField(inner.get(), u"Палка  Верх", reinterpret_cast<std::intptr_t>(&marker)), 1);
  EXPECT_EQ(type->AddDynamicField(Predefined(PTD_TDistance), u"длина", 7), 2);
  EXPECT_EQ(type->GetFieldCount(), 3);

  // The lookup ignores case: the field was added with only its first letters in capitals.
  const CDynamicFieldRecord* field = type->FindField(u"ПАЛКА");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(type->FindField(u"верх"), field); // each word of the name
  EXPECT_EQ(field->Index, 1);
  EXPECT_EQ(field->Type, inner.get());
  // A field of a dynamic type also holds a counted reference to it, which keeps that type alive as
  // long as the field. A field of a predefined type leaves this pointer null.
  EXPECT_EQ(field->DynamicType.get(), inner.get());
  EXPECT_EQ(inner->RefCount(), 2); // the holder here and the field
  EXPECT_EQ(field->Instruction, 4);
  EXPECT_EQ(field->Reserved, 0);
  EXPECT_EQ(field->CreatorValue, reinterpret_cast<std::intptr_t>(&marker));
  // The expression names the C++ type of the base, since a dynamic type has none of its own, and
  // ends with the field's index, here 1.
  EXPECT_EQ(field->ReadExpression,
            "( static_cast<P_CCalligraphOrHypothesis>( "
            "CTypeInterpreter<PTD_P_CCalligraphOrHypothesis>::GetTypifiedField( *%0, 1 ) ) )");
  EXPECT_EQ(type->FindField(u"длина")->ReadExpression,
            "( static_cast<TDistance>( CTypeInterpreter<PTD_TDistance>::GetTypifiedField( *%0, 2 ) ) )");
  EXPECT_EQ(type->FindField(u"длина")->DynamicType.get(), nullptr);
  EXPECT_EQ(type->FindField(u"ширина"), nullptr);
  EXPECT_EQ(type->GetFieldType(2), Predefined(PTD_TDistance));

  EXPECT_FALSE(field->Flag);
  type->SetFieldFlag(1, true);
  // The pointer was fetched before the flag was set, so the change is made in the record itself
  // and not in a copy.
  EXPECT_TRUE(field->Flag);
  // With three fields the valid indexes are 0 to 2, so 3 is the first one refused.
  ExpectInternalError([&] { type->GetFieldType(3); }, SOURCE, 230);
  ExpectInternalError([&] { type->SetFieldFlag(-1, true); }, SOURCE, 230);

  EXPECT_TRUE(type->HasMember(u"Атрибуты"));
  EXPECT_FALSE(type->HasMember(u"ширина"));
  // A member name already taken, by a field or by the base type, is refused.
  ExpectInternalError([&] { type->AddDynamicField(Predefined(PTD_int), u"верх", 0); }, SOURCE, 217);
  // Fields and methods share one set of names, so a field called "длина" blocks a method of that
  // name.
  ExpectInternalError([&] { type->AddDynamicMethod(u"длина", Predefined(PTD_int), {}, 0); }, SOURCE, 259);
  // The refused additions leave no trace: there are still the three fields added at the start.
  EXPECT_EQ(type->GetFieldCount(), 3);

  // This destroys the type together with its field's reference to inner, whose count falls from 2
  // to 1.
  holder = nullptr;
  EXPECT_EQ(inner->RefCount(), 1);
}

TEST(DynamicTypeDescription, MethodsGetGeneratedDescriptors) {
  Corv::CPtr<CDynamicTypeDescription> resultType(new CDynamicTypeDescription(u"", Predefined(PTD_P_CHypothesis)));
  Corv::CPtr<CDynamicTypeDescription> type(new CDynamicTypeDescription(u"Т", Predefined(PTD_P_CElement)));

  Corv::CArray<int> parameters;
  // Parameters are passed as type ids; the method record turns them into type descriptions, as the
  // check of Arguments[1] shows.
  parameters.Add(PTD_int);
  parameters.Add(PTD_CImagePoint);
  EXPECT_EQ(type->AddDynamicMethod(u"Сдвиг", Predefined(PTD_CImagePoint), parameters, 11), 0);
  EXPECT_EQ(type->AddDynamicMethod(u"Гипотеза_части", resultType.get(), {}, 12), 1);
  // The same name in capitals counts as a duplicate.
  ExpectInternalError([&] { type->AddDynamicMethod(u"СДВИГ", Predefined(PTD_int), {}, 0); }, SOURCE, 259);

  const CDynamicMethodRecord* shift = type->FindDynamicMethod(u"сдвиг");
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->Index, 0);
  EXPECT_EQ(shift->Instruction, 7);
  EXPECT_EQ(shift->CreatorValue, 11);
  ASSERT_EQ(shift->Arguments.GetSize(), 2);
  EXPECT_EQ(shift->Arguments[1].Type, Predefined(PTD_CImagePoint));
  EXPECT_EQ(shift->Arguments[0].Parameter, nullptr);
  EXPECT_TRUE(type->HasMember(u"Сдвиг"));
  // FindField does not answer for methods, although HasMember covers both kinds.
  EXPECT_EQ(type->FindField(u"Сдвиг"), nullptr);

  // The generated registry holds one descriptor per method, by method index,
  // without implementations; numbering it adds no instruction.
  const CPredefinedFunctionArray* generated = type->GetOwnerObject();
  ASSERT_NE(generated, nullptr);
  ASSERT_EQ(generated->GetSize(), 2);
  // The registry points to the descriptor inside the method record, not to a copy, so the record
  // has to stay in place while the registry is used.
  EXPECT_EQ((*generated)[0], &shift->Descriptor);
  EXPECT_EQ((*generated)[1]->Id, 1);
  EXPECT_EQ(generated->FindByName(u"ГИПОТЕЗА_ЧАСТИ"), (*generated)[1]);
  EXPECT_EQ(shift->Descriptor.ArgumentCount, 2);
  EXPECT_EQ(shift->Descriptor.ResultType, Predefined(PTD_CImagePoint));
  EXPECT_EQ(shift->Descriptor.Instruction.Implementation, nullptr);
  const CDynamicMethodRecord* part = type->FindDynamicMethod(u"Гипотеза_части");
  EXPECT_EQ(part->ResultType, resultType.get());
  // For a dynamic result type the record keeps the dynamic type and a counted reference to it,
  // while the descriptor names the predefined base, here P_CHypothesis.
  EXPECT_EQ(part->DynamicResultType.get(), resultType.get());
  EXPECT_EQ(part->Descriptor.ResultType, Predefined(PTD_P_CHypothesis));
  // CImagePoint is the result type of the first method, so its interpreter is the one to watch for
  // an added instruction.
  int before = CTypeInterpreter<PTD_CImagePoint>::Instance.GetInstructionCount();
  // The cast is needed because the type hands out its registry as const, while numbering takes it
  // as modifiable.
  AssignInstructionNumbers(*const_cast<CPredefinedFunctionArray*>(generated));
  EXPECT_EQ(CTypeInterpreter<PTD_CImagePoint>::Instance.GetInstructionCount(), before);

  // A bad parameter type id is refused.
  Corv::CArray<int> bad;
  // Valid type ids run from 0 to PREDEFINED_TYPES_COUNT - 1, so this is the first one out of
  // range.
  bad.Add(PREDEFINED_TYPES_COUNT);
  ExpectInternalError([&] { type->AddDynamicMethod(u"Плохой", Predefined(PTD_int), bad, 0); },
                      "Shared\\Interpreter\\TypeDescription", 30);
  // Neither the duplicate name nor the bad parameter list left a method behind.
  EXPECT_EQ(type->GetMethodCount(), 2);
}

} // namespace
