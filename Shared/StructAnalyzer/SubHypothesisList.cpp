/*
 * Shares sequence tails by reference count: a copy takes one reference on the head, and that node
 * keeps the rest of the chain alive.
 */
#include "Shared/StructAnalyzer/SubHypothesisList.h"

#include "Shared/StructAnalyzer/Hypothesis.h"

CSubHypothesisList::CSubHypothesisList(const CSubHypothesisList& other)
    : head_(other.head_), count_(other.count_) {
  if (head_) ++head_->refCount;
}

CSubHypothesisList::~CSubHypothesisList() { Release(head_); }

CSubHypothesisInfo& CSubHypothesisList::Prepend(CHypothesis* sub) {
  auto* node = new CSubHypothesisInfo;
  node->next = head_; // the list's reference passes to the new node
  node->subHypothesis = sub;
  head_ = node;
  ++count_;
  return *node;
}

void CSubHypothesisList::Release(CSubHypothesisInfo* node) {
  // Stops at the first node that something else still holds; its successors stay alive through it.
  while (node && --node->refCount == 0) {
    CSubHypothesisInfo* next = node->next;
    node->subHypothesis->OnParentReleased();
    delete node;
    node = next;
  }
}
