/*
 * Builds the static descriptions of the predefined types and the table of conversions between
 * them, and answers lookups on both. The type list gives one description object per type and the
 * pointer table by id; the conversion list gives a compile-time row array and the final
 * TypeConversionTable. The row array comes first because each description stores where its
 * conversions begin and how many there are, while the final table stores the addresses of those
 * descriptions.
 */
#include "Shared/Interpreter/TypeDescription.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/Literals.h"

namespace {

constexpr char SOURCE[] = "Shared\\Interpreter\\TypeDescription";

// The conversions by source type, in table order:
// X(source, target, conversion descriptor id, cost).
#define SCRIPTOR_TYPE_CONVERSIONS(X) \
  X(P_CArcGenerator, P_CHypothesisGenerator, 1542, 1536) \
  X(P_CArcGenerator, P_CLinearGenerator, 1543, 512) \
  X(P_CArcGenerator, P_CCalligraphGenerator, 1544, 1024) \
  X(P_CCalligraphElement, P_CElement, 1545, 512) \
  X(P_CCalligraphGenerator, P_CHypothesisGenerator, 1546, 512) \
  X(P_CCalligraphOrGenerator, P_CHypothesisGenerator, 1547, 512) \
  X(P_CCalligraphCompoundGenerator, P_CHypothesisGenerator, 1548, 512) \
  X(P_CGraphemeStyleInfo, P_CExtendableBase, 1549, 1024) \
  X(P_CHypothesesCollection, P_CExtendableBase, 1550, 1024) \
  X(P_CImportGenerator, P_CHypothesisGenerator, 1551, 512) \
  X(P_CLinearGenerator, P_CCalligraphGenerator, 1552, 512) \
  X(P_CLinearGenerator, P_CHypothesisGenerator, 1553, 1024) \
  X(P_CPointGenerator, P_CCalligraphGenerator, 1554, 512) \
  X(P_CPointGenerator, P_CHypothesisGenerator, 1555, 1024) \
  X(P_CSegmentGenerator, P_CLinearGenerator, 1556, 512) \
  X(P_CSegmentGenerator, P_CCalligraphGenerator, 1557, 1024) \
  X(P_CSegmentGenerator, P_CHypothesisGenerator, 1558, 1536) \
  X(P_CCalligraphOrHypothesis, P_CExtendableBase, 1559, 1024) \
  X(P_CCalligraphOrHypothesis, CImageRect, 1560, 1024) \
  X(P_CCalligraphOrHypothesis, P_CHypothesis, 1561, 512) \
  X(P_CCalligraphOrHypothesis, P_CCalligraphImageObject, 1562, 512) \
  X(P_CImportHypothesis, P_CHypothesis, 1563, 512) \
  X(P_CImportHypothesis, P_CExtendableBase, 1564, 1024) \
  X(P_CConnectedContour, P_CImageContourPart, 1565, 512) \
  X(P_CCalligraphArc, CImageRect, 1566, 2048) \
  X(P_CCalligraphArc, P_CCalligraphLinearObject, 1567, 512) \
  X(P_CCalligraphArc, P_CCalligraphImageObject, 1568, 1024) \
  X(P_CCalligraphPoint, CImageRect, 1569, 1536) \
  X(P_CCalligraphPoint, P_CCalligraphImageObject, 1570, 512) \
  X(P_CCalligraphSegment, CImageRect, 1571, 2048) \
  X(P_CCalligraphSegment, P_CCalligraphImageObject, 1572, 1024) \
  X(P_CCalligraphSegment, P_CCalligraphLinearObject, 1573, 512) \
  X(P_CSingleContourPart, P_CImageContourPart, 1574, 512) \
  X(P_CLinearHypothesis, P_CHypothesis, 1575, 1024) \
  X(P_CLinearHypothesis, P_CCalligraphHypothesis, 1576, 512) \
  X(P_CCalligraphLinearObject, CImageRect, 1577, 1536) \
  X(P_CCalligraphLinearObject, P_CCalligraphImageObject, 1578, 512) \
  X(Logic, CQuality, 1579, 1024) \
  X(P_CMultipleContourParts, P_CImageContourPart, 1580, 512) \
  X(CFuzzyAngleRange, CFuzzyDirectionRange, 1581, 1024) \
  X(P_CCalligraphCompoundHypothesis, P_CExtendableBase, 1582, 1024) \
  X(P_CCalligraphCompoundHypothesis, P_CHypothesis, 1583, 512) \
  X(P_CCalligraphCompoundHypothesis, P_CCalligraphImageObject, 1584, 512) \
  X(P_CCalligraphCompoundHypothesis, CImageRect, 1585, 1536) \
  X(P_CCalligraphHypothesis, P_CHypothesis, 1586, 512) \
  X(TVectorImagePointIndex, CImagePoint, 1587, 512) \
  X(CContourPixel, CImagePoint, 1588, 1024) \
  X(TAngle, TDirection, 1589, 1024) \
  X(int, CFixedNumber, 1590, 1024) \
  X(int, TAngle, 1591, 1024) \
  X(int, CQuality, 1592, 21504) \
  X(int, TDirection, 1593, 2048) \
  X(CFixedNumber, CQuality, 1594, 20480) \
  X(CImageVector, TDirection, 1595, 1024) \
  X(P_CArcHypothesis, CImageRect, 1596, 2560) \
  X(P_CArcHypothesis, P_CCalligraphArc, 1597, 512) \
  X(P_CArcHypothesis, P_CHypothesis, 1598, 1536) \
  X(P_CArcHypothesis, P_CLinearHypothesis, 1599, 512) \
  X(P_CArcHypothesis, P_CCalligraphHypothesis, 1600, 1024) \
  X(P_CArcHypothesis, P_CCalligraphLinearObject, 1601, 1024) \
  X(P_CArcHypothesis, P_CCalligraphImageObject, 1602, 1536) \
  X(P_CSegmentHypothesis, P_CCalligraphSegment, 1603, 512) \
  X(P_CSegmentHypothesis, P_CCalligraphHypothesis, 1604, 1024) \
  X(P_CSegmentHypothesis, P_CLinearHypothesis, 1605, 512) \
  X(P_CSegmentHypothesis, CImageRect, 1606, 2560) \
  X(P_CSegmentHypothesis, P_CHypothesis, 1607, 1536) \
  X(P_CSegmentHypothesis, P_CCalligraphImageObject, 1608, 1536) \
  X(P_CSegmentHypothesis, P_CCalligraphLinearObject, 1609, 1024) \
  X(P_CPointHypothesis, P_CCalligraphImageObject, 1610, 1024) \
  X(P_CPointHypothesis, P_CCalligraphHypothesis, 1611, 512) \
  X(P_CPointHypothesis, P_CHypothesis, 1612, 1024) \
  X(P_CPointHypothesis, CImageRect, 1613, 2048) \
  X(P_CPointHypothesis, P_CCalligraphPoint, 1614, 512) \
  X(P_CCalligraphImageObject, CImageRect, 1615, 1024) \
  X(CImageLine, TDirection, 1616, 1024)

// Holds type ids instead of description pointers, so the rows can be read in constant expressions
// before any description exists.
struct CConversionRow {
  int source;
  int target;
  Corv::i32 id;
};
constexpr CConversionRow CONVERSION_ROWS[] = {
#define SCRIPTOR_CONVERSION_ROW(source, target, id, cost) {PTD_##source, PTD_##target, id},
    SCRIPTOR_TYPE_CONVERSIONS(SCRIPTOR_CONVERSION_ROW)
#undef SCRIPTOR_CONVERSION_ROW
};
static_assert(sizeof CONVERSION_ROWS / sizeof CONVERSION_ROWS[0] == TYPE_CONVERSIONS_COUNT);
// The conversions are registered in table order: entry k is descriptor 1542 + k.
static_assert([] {
  // Row 0 is 1542 and row 74 is 1616, so inserting a row in the middle means renumbering those
  // after it. Rows of one source must also stand together, a rule this check does not cover,
  // because FindConversion scans one unbroken range.
  for (int k = 0; k < TYPE_CONVERSIONS_COUNT; ++k)
    if (CONVERSION_ROWS[k].id != FIRST_CONVERSION_ID + k) return false;
  return true;
}());

constexpr int ConversionCount(int type) {
  int count = 0;
  for (const CConversionRow& row : CONVERSION_ROWS) count += row.source == type;
  return count;
}
// For int the first row is 1590, entry 48, and ConversionCount gives 4, so its range is 48 to 51.
// Void has no rows and gets 75 with a count of 0, an empty range.
constexpr int FirstConversion(int type) {
  for (int k = 0; k < TYPE_CONVERSIONS_COUNT; ++k)
    if (CONVERSION_ROWS[k].source == type) return k;
  return TYPE_CONVERSIONS_COUNT;
}

} // namespace

template <int N> void AppendLiteral(const CTypifiedObjectBase& value, CCompiledExpression& code) {
  // The interpreter instance serves as the type tag. The static_cast below makes no check of its
  // own, and a value of another type would give undefined behaviour.
  if (value.GetTypeInterpreter() != &CTypeInterpreter<N>::Instance) CORV_INTERNAL_ERROR(SOURCE, 40);
  AppendLiteralValue(static_cast<const CTypifiedObject<N>&>(value).Value, code);
}

namespace {

// One variable per type: each is constant-initialised in place.
#define SCRIPTOR_TYPE_DESCRIPTION(id, code, value, language, def)                                  \
  constinit CPredefinedTypeDescription TypeDescription_##code{&CTypeInterpreter<id>::Instance,      \
                                                              id,                                  \
                                                              language,                            \
                                                              #code,                               \
                                                              def,                                 \
                                                              StoredValueSize<value>(),            \
                                                              &AppendLiteral<id>,                  \
                                                              ConversionCount(id),                 \
                                                              FirstConversion(id)};
// Row 3 becomes TypeDescription_int with code name "int", default text "0" and conversions 48 to
// 51. Taking &AppendLiteral<id> also instantiates that template for each type, so each value type
// needs a matching AppendLiteralValue. Because of constinit, the descriptions are ready before any
// dynamic initialiser runs.
SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_TYPE_DESCRIPTION)
#undef SCRIPTOR_TYPE_DESCRIPTION

} // namespace

// Filled in row order but indexed by id, which agrees only while row k of the list has id k.
constinit CPredefinedTypeDescription* const PredefinedTypesTable[PREDEFINED_TYPES_COUNT] = {
#define SCRIPTOR_TYPE_POINTER(id, code, value, language, def) &TypeDescription_##code,
    SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_TYPE_POINTER)
#undef SCRIPTOR_TYPE_POINTER
};

// The list names the source first, but CTypeConversion declares Target first, so the macro swaps
// them. Entry 48 has CFixedNumber as Target and int as Source, with id 1590 and cost 1024.
const CTypeConversion TypeConversionTable[TYPE_CONVERSIONS_COUNT] = {
#define SCRIPTOR_CONVERSION(source, target, id, cost)                                              \
  {&TypeDescription_##target, &TypeDescription_##source, id, cost},
    SCRIPTOR_TYPE_CONVERSIONS(SCRIPTOR_CONVERSION)
#undef SCRIPTOR_CONVERSION
};

const CPredefinedFunctionDescription* CTypeConversion::GetConversion() const {
  // Looked up at each call and not cached, so a null result before registration does not stick.
  return ConversionId > 0 ? PredefinedGlobalFunctions.FindById(ConversionId) : nullptr;
}

CPredefinedTypeDescription* GetPredefinedTypeDescription(int typeId) {
  // A bad id counts as a program error, unlike an unknown name in FindPredefinedType, which is an
  // ordinary null result.
  if (!IsPredefinedTypeId(typeId)) CORV_INTERNAL_ERROR(SOURCE, 30);
  return PredefinedTypesTable[typeId];
}

CPredefinedTypeDescription* FindPredefinedType(TNameRef languageName) {
  for (CPredefinedTypeDescription* type : PredefinedTypesTable)
    if (CompareNames(type->LanguageName, languageName)) return type;
  return nullptr;
}

bool CPredefinedTypeDescription::HasMember(TNameRef name) const { return Methods.FindByName(name) != nullptr; }

const CInstructionRef* CPredefinedTypeDescription::FindMember(TNameRef name) const {
  Corv::CArray<CPredefinedFunctionDescription*> found;
  Methods.FindAllByName(name, found);
  // The name must have exactly one match. HasMember does not promise that: it also returns true
  // for a name with several overloads.
  if (found.GetSize() != 1) CORV_INTERNAL_ERROR(SOURCE, 97);
  // Points into the descriptor, not into the local array, which holds only pointers and is gone on
  // return.
  return &found[0]->Instruction;
}

const CTypeConversion* CPredefinedTypeDescription::FindConversion(const CTypeDescription* target) const {
  // Both bounds are the members, which hide the free functions of the same names above. Only
  // direct rows count: P_CArcGenerator reaches P_CHypothesisGenerator through its own row 1542,
  // not by way of P_CLinearGenerator. Targets are compared by address, and asking for the type
  // itself gives null, since the table has no row from a type to itself.
  for (int k = FirstConversion; k < FirstConversion + ConversionCount; ++k)
    if (TypeConversionTable[k].Target == target) return &TypeConversionTable[k];
  return nullptr;
}

// GetFieldCount is 0 for these types, so no field index is valid and a call is an internal error.
const CTypeDescription* CPredefinedTypeDescription::GetFieldType(int) const { CORV_INTERNAL_ERROR(SOURCE, 222); }

void CPredefinedTypeDescription::SetFieldFlag(int, bool) { CORV_INTERNAL_ERROR(SOURCE, 224); }

Corv::CUnicodeString CPredefinedTypeDescription::GetDisplayName() const {
  return DisplayName ? DisplayName->Text() : Corv::CUnicodeString(LanguageName);
}
