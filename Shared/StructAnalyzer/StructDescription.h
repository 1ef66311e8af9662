// The stored unit of a structural description: the root element and the
// description's two programs (the first rates the best hypothesis of an
// analysis from outside; the second is stored and bound only).
//
// Stored form: the root as a polymorphic record (it must be a CElement), then
// both programs. Back-references let a small file describe a tree far larger
// than itself, so a description whose unfolded instance tree is deeper than
// MaxUnfoldedDepth or larger than MaxUnfoldedInstances is ERR_BAD_ARCHIVE.
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "Shared/StructAnalyzer/Element.h"

inline constexpr int MaxUnfoldedDepth = 256;
inline constexpr int MaxUnfoldedInstances = 65536;

class CStructDescription {
public:
  CStructDescription() = default;
  CStructDescription(const CStructDescription&) = delete;
  CStructDescription& operator=(const CStructDescription&) = delete;
  ~CStructDescription();

  // Storing a description without root is an internal error.
  void Serialize(Corv::CArchive& archive);
  // Binds the program of every interpreter calculator of the element tree,
  // then both description programs, to node (null allowed).
  void BindCompiledCode(const CCompiledFunctionsTableNode* node);

  CElement* GetRootElement() const { return root_.get(); }
  void SetRootElement(CElement* root) { root_ = root; }
  CCompiledExpression& GetFirstProgram() { return first_; }
  CCompiledExpression& GetSecondProgram() { return second_; }

private:
  Corv::CPtr<CElement> root_;
  CCompiledExpression first_;
  CCompiledExpression second_;
};

// Whether the instance tree that element unfolds into stays within the limits above.
bool IsUnfoldedTreeWithinLimits(CElement* element);
