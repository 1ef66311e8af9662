// Type descriptions, the conversion table and the registries of built-ins.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

using namespace InterpreterTests;

namespace {

// Checks the tables that describe the built-in types: look-up by id and name, conversions between
// types, and the order and ids of the operations. Most tests read the shared tables, which must be
// loaded beforehand. Those that insert descriptors or enter names use local objects, so the shared
// tables keep their contents for the other tests.
TEST(TypeDescription, DescriptionsByIdAndByName) {
  struct {
    int id;
    const char* code;
    const char* def;
  } rows[] = {{PTD_Void, "Void", ""},
              {PTD_Logic, "Logic", "false"},
              {PTD_TVectorImagePointIndex, "TVectorImagePointIndex", "NotFound"},
              {PTD_P_CCalligraphArc, "P_CCalligraphArc", "&%@ImageTools%->GetNullArc()"},
              {PTD_P_CHypothesesCollection, "P_CHypothesesCollection", ""}};
  for (auto& r : rows) {
    const CPredefinedTypeDescription* type = GetPredefinedTypeDescription(r.id);
    EXPECT_EQ(type->Id, r.id);
    EXPECT_EQ(type->GetCppName(), r.code);
    EXPECT_STREQ(type->DefaultValue, r.def);
    EXPECT_EQ(type->GetDisplayName(), type->GetName());
  }
  EXPECT_EQ(FindPredefinedType(u"целое"), PredefinedTypesTable[PTD_int]);
  EXPECT_EQ(FindPredefinedType(u"Х_КООРДИНАТА"), PredefinedTypesTable[PTD_TCoordX]);
  EXPECT_EQ(FindPredefinedType(u"Точка_на_векторе"), PredefinedTypesTable[PTD_TVectorImagePointIndex]);
  EXPECT_EQ(FindPredefinedType(u"@imagetools"), nullptr); // Latin letters keep their case
  EXPECT_EQ(FindPredefinedType(u"Нет_такого"), nullptr);
}

TEST(TypeDescription, ConversionsScanOnlyTheSourcesRun) {
  // The search starts from the source type's description, so swapping the two ids asks for a
  // different conversion.
  auto find = [](int source, int target) {
    return PredefinedTypesTable[source]->FindConversion(PredefinedTypesTable[target]);
  };
  const CTypeConversion* c = find(PTD_P_CSegmentHypothesis, PTD_P_CHypothesis);
  ASSERT_NE(c, nullptr);
  // The pointer leads into the table, so the difference is the entry's index. It agrees with the
  // id below: 1542 + 65 = 1607.
  EXPECT_EQ(c - TypeConversionTable, 65);
  EXPECT_EQ(c->ConversionId, 1607);
  EXPECT_EQ(c->Cost, 1536);
  c = find(PTD_int, PTD_TDirection);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c - TypeConversionTable, 51);
  EXPECT_EQ(c->Cost, 2048);
  EXPECT_EQ(find(PTD_CImagePoint, PTD_CImageRect), nullptr);
  EXPECT_EQ(PredefinedTypesTable[PTD_CImagePoint]->FirstConversion, 75);
  EXPECT_EQ(find(PTD_CQuality, PTD_Logic), nullptr);
  EXPECT_EQ(find(PTD_CFuzzyDirectionRange, PTD_CFuzzyAngleRange), nullptr);
  // Entry k is the conversion with id 1542 + k, grouped by source.
  for (int k = 0; k < TYPE_CONVERSIONS_COUNT; ++k) {
    EXPECT_EQ(TypeConversionTable[k].ConversionId, 1542 + k);
    auto* source = static_cast<const CPredefinedTypeDescription*>(TypeConversionTable[k].Source);
    // The conversions of one source stand together, from FirstConversion for ConversionCount
    // entries. An entry outside that run would not be found by FindConversion, which looks only
    // there.
    EXPECT_GE(k, source->FirstConversion);
    EXPECT_LT(k, source->FirstConversion + source->ConversionCount);
  }
  // Conversion descriptors belong to the global table registered elsewhere.
  EXPECT_EQ(TypeConversionTable[0].GetConversion(), nullptr);
}

TEST(TypeDescription, FieldOperationsOfPredefinedTypesAreInternalErrors) {
  CPredefinedTypeDescription* type = PredefinedTypesTable[PTD_int];
  EXPECT_EQ(type->GetFieldCount(), 0);
  // An unknown field name gives null, whereas asking for the type of a field by index, or setting
  // its flag, raises an internal error on a predefined type.
  EXPECT_EQ(type->FindField(u"x"), nullptr);
  ExpectInternalError([&] { type->GetFieldType(0); }, "Shared\\Interpreter\\TypeDescription", 222);
  ExpectInternalError([&] { type->SetFieldFlag(0, true); }, "Shared\\Interpreter\\TypeDescription", 224);
  // Nothing enters predefined names into the name maps.
  EXPECT_FALSE(type->HasMember(NAME_IF));
  // HasMember answers false for a missing name, but FindMember treats it as an error, so a caller
  // that is not sure of the name asks HasMember first.
  ExpectInternalError([&] { type->FindMember(NAME_SET_VARIABLE); }, "Shared\\Interpreter\\TypeDescription", 97);
}

TEST(TypeDescription, RegistriesKeepDescriptorsInIdOrder) {
  CPredefinedFunctionArray registry;
  CPredefinedFunctionDescription d[4];
  int ids[] = {5, 3, 4, 3};
  for (int i = 0; i < 4; ++i) {
    // The id is set before Insert, which uses it to choose the place. The ids go 5, then 3 5, then
    // 3 4 5, then 3 3 4 5. The registry keeps pointers, so the descriptors must stay alive and
    // keep their ids.
    d[i].Id = ids[i];
    registry.Insert(&d[i]);
  }
  ASSERT_EQ(registry.GetSize(), 4);
  EXPECT_EQ(registry[0], &d[1]);
  EXPECT_EQ(registry[1], &d[3]); // the second 3 after the first
  EXPECT_EQ(registry[2], &d[2]);
  EXPECT_EQ(registry[3], &d[0]);
  EXPECT_EQ(registry.FindById(4), &d[2]);
  EXPECT_EQ(registry.FindById(6), nullptr);
}

TEST(TypeDescription, NameMapEntersEveryWordAndCountsOccurrences) {
  CPredefinedTypeDescription type(nullptr, 99, u"тип", "T", "", 4, nullptr, 0, TYPE_CONVERSIONS_COUNT);
  CPredefinedFunctionDescription twoWords, capitals, plus;
  // Each of the two words becomes a key that leads to the same descriptor, so the function can be
  // found under either one.
  twoWords.Name = u"длина  Длина_отрезка";
  capitals.Name = u"ДЛИНА";
  plus.Name = OperatorName(-43);
  type.Methods.AddNames(&twoWords);
  type.Methods.AddNames(&capitals);
  type.Methods.AddNames(&plus);
  EXPECT_EQ(type.Methods.FindByName(u"длина_отрезка"), &twoWords);
  Corv::CArray<CPredefinedFunctionDescription*> found;
  // The case of Cyrillic letters is ignored, so this name matches both descriptors, and they come
  // back in the order they were entered.
  EXPECT_TRUE(type.Methods.FindAllByName(u"Длина", found));
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0], &twoWords);
  EXPECT_EQ(found[1], &capitals);
  // Two functions share this word, and FindMember needs exactly one match. It raises the same
  // error for a name with no match at all.
  ExpectInternalError([&] { type.FindMember(u"длина"); }, "Shared\\Interpreter\\TypeDescription", 97);
  EXPECT_EQ(type.FindMember(OperatorName(-43)), &plus.Instruction);
  EXPECT_FALSE(type.HasMember(OperatorName(-45)));
  // A failed look-up is retried under the prefix.
  EXPECT_EQ(type.Methods.FindByName(u"отрезка"), nullptr);
  type.Methods.Prefix = u"Длина_";
  // The prefix and the word together give Длина_отрезка, the second word of twoWords. The same
  // look-up gave null just above, before the prefix was set.
  EXPECT_EQ(type.Methods.FindByName(u"отрезка"), &twoWords);
}

TEST(TypeDescription, GenericOperationsTakeTheirIdsAndRegistries) {
  struct {
    int type;
    int first;
  } anchors[] = {{0, 0}, {1, 6}, {2, 13}, {13, 90}, {20, 203}, {21, 211}, {48, 552}, {73, 1529}};
  for (auto& a : anchors) {
    // Each type owns six consecutive ids, reached by operation numbers 0 to 5: type 1 starts at 6
    // and ends at 11.
    EXPECT_EQ(GenericOperation(a.type, 0).Id, a.first);
    EXPECT_EQ(GenericOperation(a.type, 5).Id, a.first + 5);
  }
  EXPECT_EQ(ConditionalOperation(PTD_Void), nullptr);
  EXPECT_EQ(ConditionalOperation(PTD_CImagePoint)->Id, 96);
  // The conditional takes the id right after a type's six generic operations: 203 + 6 = 209. Void
  // has no conditional, since there is no value to choose.
  EXPECT_EQ(ConditionalOperation(PTD_CQuality)->Id, 209);
  EXPECT_EQ(ConditionalOperation(PTD_P_CHypothesesCollection)->Id, 1535);
  EXPECT_EQ(ConditionalOperation(PTD_CQuality)->Flags, 3);
  EXPECT_STREQ(ConditionalOperation(PTD_CQuality)->CodeTemplate, "( %0 ) ? ( %1 ) : ( %2 )");
  EXPECT_EQ(PredefinedGlobalFunctions.GetSize(), 73);
  for (int t = 0; t < PREDEFINED_TYPES_COUNT; ++t) {
    const CPredefinedFunctionArray& methods = PredefinedTypesTable[t]->Methods;
    // The size is asserted before slots 3 and 5 are read, because the position within Methods
    // fixes which operation a slot holds.
    ASSERT_EQ(methods.GetSize(), 6);
    EXPECT_EQ(methods[3]->Instruction.Implementation, &CreateNewVariableInstruction);
    EXPECT_EQ(methods[5]->ResultType, PredefinedTypesTable[t]);
    EXPECT_EQ(methods[0]->ResultType, PredefinedTypesTable[PTD_Void]);
  }
  // The first id for type 73 is 1529, so even its conditional, 1535, stays below 1536.
  EXPECT_LT(GenericOperationsFirstId(73) + 6, 1536);
}

} // namespace
