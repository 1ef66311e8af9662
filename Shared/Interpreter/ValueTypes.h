// The value types of the description language that are not geometry: the
// Void word, truth values, qualities, the layouts of the fuzzy thresholds and
// intervals, the localizer parameters, and the object-pointer types.
#pragma once

#include "Shared/RecTools/GeometryTypes.h"
#include "Shared/RecTools/VectorGeometry.h"
#include "Toolvane/Int32Arithmetic.h"
#include "corvel/String.h"

// A 32-bit word without meaning: the value of statements.
using Void = Corv::i32;
// One byte: false 0, true 1.
using Logic = bool;
// The truth value of the statements of diff descriptions; one byte, as Logic.
using FakeLogic = bool;

inline constexpr double WORST_QUALITY = 0.0;
inline constexpr double BEST_QUALITY = 1.0;
// The start value of every quality: not set.
inline constexpr double QUALITY_NOT_SET = -1.0;

// A fuzzy truth value in [WORST_QUALITY, BEST_QUALITY]; -1.0 until set.
class CQuality {
public:
  constexpr CQuality() = default;
  constexpr CQuality(double v) : value(v) {}
  constexpr operator double() const { return value; }

  // Negation 1 - q, "or" as the larger quality, "and" as the product.
  constexpr CQuality operator!() const { return 1.0 - value; }
  constexpr CQuality operator|(CQuality o) const { return value < o.value ? o : *this; }
  constexpr CQuality operator&(CQuality o) const { return value * o.value; }
  // trunc(q * 1024) as a fixed-point number.
  CFixedNumber ToFixedNumber() const { return Toolvane::TruncateToInt32(value * 1024.0); }
  // The base-2 logarithm of trunc(q * 1024) in fixed point; a negative
  // quality (one not set) is an internal error (FuzzyValues.cpp).
  CFixedNumber Log2() const;

  double value = QUALITY_NOT_SET;
};

// Fuzzy thresholds: {low, high, quality}. The integer-unit family shares the
// representation of CFuzzyIntBoundary, the fixed-point family that of
// CFuzzyDistanceBoundary. A new threshold has quality -1.0, bounds unset.
struct CFuzzyIntBoundary {
  Corv::i32 low;
  Corv::i32 high;
  CQuality quality;
};
struct CFuzzyAngleBoundary : CFuzzyIntBoundary {};
struct CFuzzyCoordXBoundary : CFuzzyIntBoundary {};
struct CFuzzyCoordYBoundary : CFuzzyIntBoundary {};
struct CFuzzyDistanceBoundary {
  TDistance low;
  TDistance high;
  CQuality quality;
};
struct CFuzzyFixedNumberBoundary : CFuzzyDistanceBoundary {};

// Fuzzy intervals: {a, b, c, d, q1, q2}, a <= b <= c <= d once built. A new
// interval has both qualities -1.0, bounds unset.
struct CFuzzyIntRange {
  Corv::i32 a;
  Corv::i32 b;
  Corv::i32 c;
  Corv::i32 d;
  CQuality q1;
  CQuality q2;
};
struct CFuzzyAngleRange : CFuzzyIntRange {};
struct CFuzzyDirectionRange : CFuzzyIntRange {};
struct CFuzzyCoordXRange : CFuzzyIntRange {};
struct CFuzzyCoordYRange : CFuzzyIntRange {};
struct CFuzzyDistanceRange {
  TDistance a;
  TDistance b;
  TDistance c;
  TDistance d;
  CQuality q1;
  CQuality q2;
};
struct CFuzzyFixedNumberRange : CFuzzyDistanceRange {};

class CLocalizerParams;

// The localizer parameters ("параметры_посадки"). The back pointer is set
// only while a localization request embeds the value: a copy made by
// construction starts with it null, and assignment keeps the target's own.
class CLocalizerQualityCalculator {
public:
  CQuality localizationQuality;
  Corv::i16 segmentDirection = UNDEFINED_DIRECTION;
  Corv::i16 localizationPlace = UNDEFINED_DIRECTION;
  CLocalizerParams* request = nullptr;
  CQuality shortChainPenalty;

  constexpr CLocalizerQualityCalculator() = default;
  constexpr CLocalizerQualityCalculator(const CLocalizerQualityCalculator& o)
      : localizationQuality(o.localizationQuality), segmentDirection(o.segmentDirection),
        localizationPlace(o.localizationPlace), shortChainPenalty(o.shortChainPenalty) {}
  constexpr CLocalizerQualityCalculator& operator=(const CLocalizerQualityCalculator& o) {
    localizationQuality = o.localizationQuality;
    segmentDirection = o.segmentDirection;
    localizationPlace = o.localizationPlace;
    shortChainPenalty = o.shortChainPenalty;
    return *this;
  }
};

// Objects that descriptions reach through pointer values; they belong to the
// analyzer, the image tools, the generators or the recogniser, never to a value.
class CExtendableBase;
class CStructFirstLevelDecision;
class CHypothesis;
struct CRecVariant;
class CImportHypothesis;
class CImageContourPart;
class CCalligraphImageObject;
class CSingleContourPart;
class CConnectedContour;
class CMultipleContourParts;
class CCalligraphCompoundHypothesis;
class CCalligraphOrHypothesis;
class CCalligraphHypothesis;
class CLinearHypothesis;
class CSegmentHypothesis;
class CArcHypothesis;
class CPointHypothesis;
class CCalligraphPoint;
class CCalligraphLinearObject;
class CCalligraphArc;
class CCalligraphSegment;
class CDiffDecision;
class CDiffFeatures;
class CElement;
class CCalligraphElement;
class CCalligraphAnalyzerContextWithVector;
class CImageTools;
class CCheckmarkRecognitionTools;
class CHypothesisGenerator;
class CCalligraphCompoundGenerator;
class CImportGenerator;
class CCalligraphOrGenerator;
class CCalligraphGenerator;
class CLinearGenerator;
class CSegmentGenerator;
class CArcGenerator;
class CPointGenerator;
class CGraphemeStyleInfo;
class CHypothesesCollection;

using P_CExtendableBase = CExtendableBase*;
using P_CStructFirstLevelDecision = CStructFirstLevelDecision*;
using P_CHypothesis = CHypothesis*;
using P_CRecVariant = CRecVariant*;
using P_CImportHypothesis = CImportHypothesis*;
using P_CImageContourPart = CImageContourPart*;
using P_CCalligraphImageObject = CCalligraphImageObject*;
using P_CSingleContourPart = CSingleContourPart*;
using P_CConnectedContour = CConnectedContour*;
using P_CMultipleContourParts = CMultipleContourParts*;
using P_CCalligraphCompoundHypothesis = CCalligraphCompoundHypothesis*;
using P_CCalligraphOrHypothesis = CCalligraphOrHypothesis*;
using P_CCalligraphHypothesis = CCalligraphHypothesis*;
using P_CLinearHypothesis = CLinearHypothesis*;
using P_CSegmentHypothesis = CSegmentHypothesis*;
using P_CArcHypothesis = CArcHypothesis*;
using P_CPointHypothesis = CPointHypothesis*;
using P_CCalligraphPoint = CCalligraphPoint*;
using P_CCalligraphLinearObject = CCalligraphLinearObject*;
using P_CCalligraphArc = CCalligraphArc*;
using P_CCalligraphSegment = CCalligraphSegment*;
using P_CDiffDecision = CDiffDecision*;
using P_CDiffFeatures = CDiffFeatures*;
using P_CElement = CElement*;
using P_CCalligraphElement = CCalligraphElement*;
using P_CCalligraphAnalyzerContextWithVector = CCalligraphAnalyzerContextWithVector*;
using P_CImageTools = CImageTools*;
using P_CCheckmarkRecognitionTools = CCheckmarkRecognitionTools*;
using P_CHypothesisGenerator = CHypothesisGenerator*;
using P_CCalligraphCompoundGenerator = CCalligraphCompoundGenerator*;
using P_CImportGenerator = CImportGenerator*;
using P_CCalligraphOrGenerator = CCalligraphOrGenerator*;
using P_CCalligraphGenerator = CCalligraphGenerator*;
using P_CLinearGenerator = CLinearGenerator*;
using P_CSegmentGenerator = CSegmentGenerator*;
using P_CArcGenerator = CArcGenerator*;
using P_CPointGenerator = CPointGenerator*;
using P_CGraphemeStyleInfo = CGraphemeStyleInfo*;
using P_CHypothesesCollection = CHypothesesCollection*;
