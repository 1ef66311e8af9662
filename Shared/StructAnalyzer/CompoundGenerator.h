// The generator of a sequence element: a best-first search over a tree of
// partial sequences. Every step pulls at most one more sub-hypothesis from
// one child generator, so effort goes where the best complete sequence is
// likely to be. Open nodes wait in a top-quality list ranked by estimate x
// remaining bound.
//
// Map of the search:
//   StartGeneration     queue the root
//   GenerateHypothesis  serve the best node: a complete one is returned,
//                       an open one is expanded by one child and requeued
//   ExpandNode          draw one sub-hypothesis (or the skip child of an
//                       exhausted optional element) and prune by max children
//   EstimateNodeQuality / GetNodeMaxQuality   the node's queue quality and bound
//   UpdateWorstChild    the pruning that bounds a node's fan-out
#pragma once

#include "Shared/StructAnalyzer/HypothesisGenerator.h"
#include "Shared/StructAnalyzer/SearchTreeNode.h"
#include "Shared/StructAnalyzer/TopQualityList.h"
#include "corvel/Containers.h"

#include <memory>

class CCompoundHypothesis;

class CCompoundGenerator : public CHypothesisGenerator {
public:
  explicit CCompoundGenerator(CElementInstance* instance);
  ~CCompoundGenerator() override;
  // Makes the root node, then runs the element's generator set-up.
  void Initialize() override;
  CQuality GetNextHypothesisQuality() override { return queue_.GetBestQuality(); }
  CQuality GetMaxQuality() override;
  CHypothesis* GenerateHypothesis() override;
  void StartGeneration() override { AddSearchNode(root_.get()); }
  void DoCleanUp() override;

  // Queues an open node; a node the queue refuses is closed and listed as dropped.
  virtual void AddSearchNode(CSearchTreeNode* node);
  // Whether the node's next element may be left out.
  virtual bool CanSkipNextElement(CSearchTreeNode* node);
  // Hook after a node's sub-generator is made.
  virtual void OnSubGeneratorCreated(CHypothesisGenerator* generator, CSearchTreeNode* node);
  // Extends parent by sub (the sub-hypothesis' relation programs run here).
  virtual CSearchTreeNode* CreateChildNode(CSearchTreeNode* parent, CHypothesis* sub);
  virtual bool IsComplete(CSearchTreeNode* node);
  // The empty sequence of the instance.
  virtual CHypothesis* CreateRootHypothesis() = 0;

  CSearchTreeNode* GetRoot() const { return root_.get(); }
  const Corv::CArray<CSearchTreeNode*>& GetDroppedNodes() const { return dropped_; }
  const CTopQualityList& GetQueue() const { return queue_; }
  CQuality EstimateNodeQuality(CSearchTreeNode* node);
  CQuality GetNodeMaxQuality(CSearchTreeNode* node);

private:
  CSearchTreeNode* ExpandNode(CSearchTreeNode* node);
  CHypothesis* GetNextSubHypothesis(CSearchTreeNode* node);
  void UpdateWorstChild(CSearchTreeNode* node);
  CCompoundHypothesis* Register(CHypothesis* h, int line);

  CTopQualityList queue_;
  Corv::CArray<CSearchTreeNode*> dropped_;
  std::unique_ptr<CSearchTreeNode> root_;
};
