/*
 * Finds the instance a partial sequence continues with, and shuts down nodes that are not to be
 * expanded further. Closing marks a node and cleans up its sub-generator but leaves the node
 * linked in the tree, which lets CloseSubtree still walk its children.
 */
#include "Shared/StructAnalyzer/SearchTreeNode.h"

#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/ListElementClass.h"

namespace {
const char* const kSource = "CompoundGenerator";
}

CSearchTreeNode::~CSearchTreeNode() = default;

CElementInstance* CSearchTreeNode::GetNextSubInstance() const {
  if (complete_) CORV_INTERNAL_ERROR(kSource, 159);
  auto* list = dynamic_cast<CListElementClass*>(partial_->GetInstance()->GetElement()->GetElementClass());
  if (!list) CORV_INTERNAL_ERROR(kSource, 160);
  CElementInstance* next = list->GetNextSubInstance(partial_);
  if (!next) CORV_INTERNAL_ERROR(kSource, 161);
  return next;
}

void CSearchTreeNode::Close() {
  closed_ = 1;
  if (subGenerator_) subGenerator_->CleanUp();
}

void CSearchTreeNode::CloseSubtree() {
  // A work list instead of recursion: the tree can be as deep as the sequence is long.
  Corv::CArray<CSearchTreeNode*> work;
  work.Add(this);
  while (!work.IsEmpty()) {
    CSearchTreeNode* node = work.Last();
    work.RemoveAt(work.GetSize() - 1);
    node->Close();
    // Already closed nodes are walked too, since their children may still be open.
    for (CSearchTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) work.Add(child);
  }
}
