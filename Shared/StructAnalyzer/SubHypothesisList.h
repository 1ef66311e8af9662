// The sequence of a compound hypothesis: a persistent one-way list, newest
// first. Adding prepends a node that shares the old head; copying copies the
// head and the count. Nodes are counted by the heads and nodes that point at
// them; a node whose count drops to 0 calls OnParentReleased on its
// sub-hypothesis and releases its successor. Releasing runs in a loop, so a
// long sequence cannot exhaust the stack. Used by one thread.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"

class CHypothesis;

struct CSubHypothesisInfo {
  int refCount = 1;
  CSubHypothesisInfo* next = nullptr; // counted
  CHypothesis* subHypothesis = nullptr; // not owned
  CQuality relationQuality{BEST_QUALITY};
};

class CSubHypothesisList {
public:
  CSubHypothesisList() = default;
  CSubHypothesisList(const CSubHypothesisList& other);
  CSubHypothesisList& operator=(const CSubHypothesisList&) = delete;
  ~CSubHypothesisList();

  // The new head node for sub, relation quality BEST_QUALITY.
  CSubHypothesisInfo& Prepend(CHypothesis* sub);
  const CSubHypothesisInfo* GetHead() const { return head_; }
  int GetCount() const { return count_; }

private:
  static void Release(CSubHypothesisInfo* node);

  CSubHypothesisInfo* head_ = nullptr;
  int count_ = 0;
};
