// A node of the compound generator's search tree: one partial sequence, the
// generator of its next sub-element's hypotheses (made on first use), the
// candidates waiting for the calculator, and the child that the next better
// child displaces. Closed nodes are never expanded or queued again.
#pragma once

#include "Shared/StructAnalyzer/HypothesisGenerator.h"
#include "Shared/StructAnalyzer/IntrusiveTree.h"
#include "corvel/Containers.h"

#include <memory>

class CCompoundHypothesis;
class CElementInstance;
class CHypothesis;

class CSearchTreeNode final : public CIntrusiveTreeNode<CSearchTreeNode> {
public:
  explicit CSearchTreeNode(CCompoundHypothesis* partial) : partial_(partial) {}
  ~CSearchTreeNode();

  // The instance the next sub-hypothesis comes from, asked of the partial
  // hypothesis' element class; a complete node and a null answer are
  // internal errors.
  CElementInstance* GetNextSubInstance() const;
  // Closes the node and cleans up its sub-generator.
  void Close();
  // Closes this node and every descendant.
  void CloseSubtree();

  bool IsClosed() const { return closed_ != 0; }
  Corv::i32 GetClosedField() const { return closed_; }
  bool IsComplete() const { return complete_; }
  void SetComplete(bool complete) { complete_ = complete; }
  CCompoundHypothesis* GetPartialHypothesis() const { return partial_; }
  CHypothesisGenerator* GetSubGenerator() const { return subGenerator_.get(); }
  void SetSubGenerator(CHypothesisGenerator* generator) { subGenerator_.reset(generator); }
  Corv::CFastArray<CHypothesis*, 1>& GetPendingCandidates() { return pending_; }
  const Corv::CFastArray<CHypothesis*, 1>& GetPendingCandidates() const { return pending_; }
  CSearchTreeNode* GetWorstChild() const { return worstChild_; }
  void SetWorstChild(CSearchTreeNode* child) { worstChild_ = child; }

private:
  Corv::i32 closed_ = 0;
  CCompoundHypothesis* partial_;
  bool complete_ = false;
  std::unique_ptr<CHypothesisGenerator> subGenerator_;
  Corv::CFastArray<CHypothesis*, 1> pending_;
  CSearchTreeNode* worstChild_ = nullptr;
};
