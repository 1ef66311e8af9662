// The feature half of a struct diff pattern: the description program of
// one pattern-id pair, kept by the structural code set that read it, which
// runs over two alternatives of a character and writes feature values or a
// decision into their pairwise features object.
#pragma once

#include "Shared/Interpreter/UserFunctionDescription.h"
#include "Shared/RecTools/GraphemeStyles.h"

class CDiffFeatures;
class CImageTools;
class CProgramState;
class CStructCode;

// The feature program of one pattern-id pair; a variant may be 0xFFFF (every
// variant of the grapheme).
class CStructDiffPatternCode {
public:
  explicit CStructDiffPatternCode(const CStructCode* owner) : owner_(owner) {}
  virtual ~CStructDiffPatternCode() = default;
  virtual bool IsUsable() const { return true; }

  // Runs the program over the features object, the image tools and the two
  // plane keys' style infos; the program appends feature values to the
  // features object or sets its decision. A description-language error
  // leaves as a calligraph error carrying this code's pattern ids. With two
  // real variants the two structural results must come from one analysis
  // (internal error "RecTools\StructDiffPatternCode" line 148).
  void CalculateFeatures(CDiffFeatures& features, CImageTools& tools, CGraphemeStyleInfo& firstStyle,
                         CGraphemeStyleInfo& secondStyle) const;
  // The program's variables: the image tools, the features object as
  // "@DiffDecision" and as "@DiffFeatures"; for "Checkmark" the check-mark
  // tools and the hypotheses of the class, empty-box or dirt alternatives;
  // else the hypotheses of both alternatives and the two style infos. One
  // hypothesis variable per struct pattern of the grapheme in the base set,
  // only the matching one defined.
  void PushVariables(CProgramState& state, CDiffFeatures& features, CImageTools& tools,
                     CGraphemeStyleInfo& firstStyle, CGraphemeStyleInfo& secondStyle) const;

  const CStructCode* GetOwner() const { return owner_; }

  CPatternId FirstId;
  CPatternId SecondId;
  bool Flag = false;
  CCompiledProgram Program;

private:
  const CStructCode* owner_;
};
