// The 74 predefined types of the description language, as one table.
//
// Each row: X(id, code name, value type, language name, default-value
// expression). The ids are permanent: byte code, archives and the numbering
// of the built-in operations depend on them. Everything that differs per type
// (typed values, type interpreters, type descriptions, literal layouts) is
// generated from this list.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"

// Keeps every per-type fact in one macro list: a consumer passes its own macro as X and gets one
// expansion per row. Here the list yields the PTD_ constants and the mapping from id to value
// type; TypeDescription.cpp expands it again for the description objects and for a pointer table
// indexed by id. That table is filled in row order, so rows must stay in ascending id order from 0
// without gaps. Default values are plain text here and are not evaluated.
#define SCRIPTOR_PREDEFINED_TYPES(X) \
  X(0, Void, Void, u"Войд", "") \
  X(1, CString, Corv::CString, u"@ANSIСтрока", "") \
  X(2, CUnicodeString, Corv::CUnicodeString, u"Строка", "") \
  X(3, int, int, u"Целое", "0") \
  X(4, P_CExtendableBase, P_CExtendableBase, u"@ExtendableBase", "0") \
  X(5, double, double, u"FloatingPointNumber", "0") \
  X(6, Logic, Logic, u"Логическая_переменная", "false") \
  X(7, CFixedNumber, CFixedNumber, u"Число", "0") \
  X(8, TDistance, TDistance, u"Расстояние", "0") \
  X(9, TAngle, TAngle, u"Угол", "0") \
  X(10, TDirection, TDirection, u"Направление", "0") \
  X(11, TCoordX, TCoordX, u"х_координата", "0") \
  X(12, TCoordY, TCoordY, u"у_координата", "0") \
  X(13, CImagePoint, CImagePoint, u"точка", "") \
  X(14, CImageLine, CImageLine, u"прямая", "") \
  X(15, CImageSegment, CImageSegment, u"отрезок", "") \
  X(16, CImageVector, CImageVector, u"вектор", "") \
  X(17, CImageRect, CImageRect, u"прямоугольник", "") \
  X(18, TVectorImagePointIndex, TVectorImagePointIndex, u"Точка_на_векторе", "NotFound") \
  X(19, CContourPixel, CContourPixel, u"Точка_на_контуре", "") \
  X(20, CQuality, CQuality, u"Нечеткое_Булевское_Значение", "") \
  X(21, CFuzzyIntBoundary, CFuzzyIntBoundary, u"Нечеткий_Целый_Порог", "") \
  X(22, CFuzzyAngleBoundary, CFuzzyAngleBoundary, u"Нечеткий_Порог_Угла", "") \
  X(23, CFuzzyDistanceBoundary, CFuzzyDistanceBoundary, u"Нечеткий_Порог_Расстояния", "") \
  X(24, CFuzzyCoordXBoundary, CFuzzyCoordXBoundary, u"Нечеткий_Порог_х_координаты", "") \
  X(25, CFuzzyCoordYBoundary, CFuzzyCoordYBoundary, u"Нечеткий_Порог_у_координаты", "") \
  X(26, CFuzzyFixedNumberBoundary, CFuzzyFixedNumberBoundary, u"Нечеткий_Плавающий_Порог", "") \
  X(27, CFuzzyIntRange, CFuzzyIntRange, u"Нечеткий_Целый_Интервал", "") \
  X(28, CFuzzyAngleRange, CFuzzyAngleRange, u"Нечеткий_Интервал_Углов", "") \
  X(29, CFuzzyDirectionRange, CFuzzyDirectionRange, u"Нечеткий_Интервал_Направлений", "") \
  X(30, CFuzzyDistanceRange, CFuzzyDistanceRange, u"Нечеткий_Интервал_Расстояний", "") \
  X(31, CFuzzyCoordXRange, CFuzzyCoordXRange, u"Нечеткий_Интервал_х_координат", "") \
  X(32, CFuzzyCoordYRange, CFuzzyCoordYRange, u"Нечеткий_Интервал_у_координат", "") \
  X(33, CFuzzyFixedNumberRange, CFuzzyFixedNumberRange, u"Нечеткий_Плавающий_Интервал", "") \
  X(34, P_CStructFirstLevelDecision, P_CStructFirstLevelDecision, u"StructFirstLevelDecision", "") \
  X(35, P_CHypothesis, P_CHypothesis, u"Гипотеза", "") \
  X(36, P_CRecVariant, P_CRecVariant, u"Вариант_распознавания", "") \
  X(37, P_CImportHypothesis, P_CImportHypothesis, u"Гипотеза_импорта", "") \
  X(38, P_CImageContourPart, P_CImageContourPart, u"контур", "") \
  X(39, CLocalizerQualityCalculator, CLocalizerQualityCalculator, u"параметры_посадки", "") \
  X(40, P_CCalligraphImageObject, P_CCalligraphImageObject, u"объект_на_изображении", "&%@ImageTools%->GetNullLinearObject()") \
  X(41, P_CSingleContourPart, P_CSingleContourPart, u"Кусок_контура", "&UndefinedSingleContourPart") \
  X(42, P_CConnectedContour, P_CConnectedContour, u"Замкнутый_контур", "&UndefinedConnectedContour") \
  X(43, P_CMultipleContourParts, P_CMultipleContourParts, u"Множество_контуров", "&UndefinedMultipleContours") \
  X(44, P_CCalligraphCompoundHypothesis, P_CCalligraphCompoundHypothesis, u"Составная_гипотеза", "") \
  X(45, P_CCalligraphOrHypothesis, P_CCalligraphOrHypothesis, u"Гипотеза_или", "") \
  X(46, P_CCalligraphHypothesis, P_CCalligraphHypothesis, u"Структурный_элемент", "") \
  X(47, P_CLinearHypothesis, P_CLinearHypothesis, u"Линейная_гипотеза", "") \
  X(48, P_CSegmentHypothesis, P_CSegmentHypothesis, u"гипотеза_отрезка", "") \
  X(49, P_CArcHypothesis, P_CArcHypothesis, u"гипотеза_дуги", "") \
  X(50, P_CPointHypothesis, P_CPointHypothesis, u"гипотеза_точки", "") \
  X(51, P_CCalligraphPoint, P_CCalligraphPoint, u"Интегральная_точка", "") \
  X(52, P_CCalligraphLinearObject, P_CCalligraphLinearObject, u"Линейный_элемент", "&%@ImageTools%->GetNullLinearObject()") \
  X(53, P_CCalligraphArc, P_CCalligraphArc, u"Интегральная_дуга", "&%@ImageTools%->GetNullArc()") \
  X(54, P_CCalligraphSegment, P_CCalligraphSegment, u"Интегральный_отрезок", "&%@ImageTools%->GetNullSegment()") \
  X(55, P_CDiffDecision, P_CDiffDecision, u"@DiffDecision", "") \
  X(56, P_CDiffFeatures, P_CDiffFeatures, u"@DiffFeatures", "") \
  X(57, FakeLogic, FakeLogic, u"@FakeLogic", "") \
  X(58, P_CElement, P_CElement, u"@Element", "") \
  X(59, P_CCalligraphElement, P_CCalligraphElement, u"@CalligraphElement", "") \
  X(60, P_CCalligraphAnalyzerContextWithVector, P_CCalligraphAnalyzerContextWithVector, u"@CalligraphAnalyzerContextWithVectorType", "") \
  X(61, P_CImageTools, P_CImageTools, u"@ImageTools", "") \
  X(62, P_CCheckmarkRecognitionTools, P_CCheckmarkRecognitionTools, u"@CheckmarkTools", "") \
  X(63, P_CHypothesisGenerator, P_CHypothesisGenerator, u"@HypothesisGenerator", "") \
  X(64, P_CCalligraphCompoundGenerator, P_CCalligraphCompoundGenerator, u"@CompoundGenerator", "") \
  X(65, P_CImportGenerator, P_CImportGenerator, u"@ImportGenerator", "") \
  X(66, P_CCalligraphOrGenerator, P_CCalligraphOrGenerator, u"@CalligraphOrGenerator", "") \
  X(67, P_CCalligraphGenerator, P_CCalligraphGenerator, u"@CalligraphGenerator", "") \
  X(68, P_CLinearGenerator, P_CLinearGenerator, u"@LinearGenerator", "") \
  X(69, P_CSegmentGenerator, P_CSegmentGenerator, u"@SegmentGenerator", "") \
  X(70, P_CArcGenerator, P_CArcGenerator, u"@ArcGenerator", "") \
  X(71, P_CPointGenerator, P_CPointGenerator, u"@PointGenerator", "") \
  X(72, P_CGraphemeStyleInfo, P_CGraphemeStyleInfo, u"@GraphemeStyleInfo", "") \
  X(73, P_CHypothesesCollection, P_CHypothesesCollection, u"@HypothesesCollection", "")

// A type id; generated code names a type PTD_ followed by its code name.
enum TPredefinedTypeId : int {
// The id is assigned explicitly: X(3, int, int, ...) becomes PTD_int = 3. The code name is joined
// to PTD_ by ##, which lets a keyword such as int serve, but the column must hold one plain token.
// Row 1 therefore has CString as its code name and Corv::CString as its value type, because a
// qualified name cannot be pasted into an identifier.
#define SCRIPTOR_TYPE_ID(id, code, value, language, def) PTD_##code = id,
  // Two enumerators may share a value, so a repeated id is not caught here; the specialisations of
  // CPredefinedValueType further down reject it.
  SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_TYPE_ID)
#undef SCRIPTOR_TYPE_ID
};

// Written by hand, so it must change together with the list. It bounds IsPredefinedTypeId and
// sizes PredefinedTypesTable: id 73 passes the check and 74 fails. An extra row without a larger
// count gives that array too many initialisers and does not compile, but a count larger than the
// list would compile and leave null pointers at its end, which FindPredefinedType would
// dereference.
inline constexpr int PREDEFINED_TYPES_COUNT = 74;

// The type that holds one value of predefined type N.
template <int N> struct CPredefinedValueType;
// Ties an id to the value column at compile time: CPredefinedValueType<1>::Type is Corv::CString
// and CPredefinedValueType<5>::Type is double. The primary template is only declared, so using the
// Type of an id without a row, such as 74, is a compile error. Two rows with one id would define
// the same specialisation twice, which is refused as well.
#define SCRIPTOR_VALUE_TYPE(id, code, value, language, def)                                        \
  template <> struct CPredefinedValueType<id> {                                                    \
    using Type = value;                                                                            \
  };
// No semicolon follows because each specialisation brings its own. The value types are named here,
// so ValueTypes.h has to declare them before this point.
SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_VALUE_TYPE)
#undef SCRIPTOR_VALUE_TYPE

template <int N> using TPredefinedValue = typename CPredefinedValueType<N>::Type;

// Whether a type id names one of the 74 types.
constexpr bool IsPredefinedTypeId(int id) { return id >= 0 && id < PREDEFINED_TYPES_COUNT; }
