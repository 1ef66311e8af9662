// The analysis context of one character for the stroke analysis: the
// character's image tools and the writing style the current description
// runs under. The stroke analysis proper adds the localisation cache and the
// null-hypothesis payload; until then asking for that payload is an
// internal error. Also the finder step budget and the certainty mark that
// the structural recognisers read.
#pragma once

#include "Shared/RecTools/GraphemeStyles.h"
#include "Shared/StructAnalyzer/AnalyzerContext.h"

class CImageTools;

class CCalligraphAnalyzerContextWithVector : public CAnalyzerContext {
public:
  explicit CCalligraphAnalyzerContextWithVector(CImageTools& tools) : tools_(tools) {}

  // Internal error "RecTools\Calligraph\AnalyzerContext" line 30.
  CHypothesisExtension* CreateHypothesisExtension() override;

  CImageTools& GetImageTools() const { return tools_; }
  CGraphemeStyleInfo& GetStyleInfo() { return style_; }
  void SetStyleInfo(const CGraphemeStyleInfo& style) { style_.StyleIndex = style.StyleIndex; }

private:
  CImageTools& tools_;
  CGraphemeStyleInfo style_;
};

// The steps the stroke finders may still take in the current pattern run;
// they count it down and stop at 0.
extern Corv::i32 PatternSegmentsBudget;

// Bits 0-1 of the mark byte of the stroke analysis' compound hypothesis;
// 0 for any other hypothesis.
unsigned GetCertaintyMark(const CHypothesis& h);
