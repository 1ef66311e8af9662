// The parent + ordered-children links of the analyzer's trees (element
// instances, search nodes). A node owns its children; deleting a node deletes
// its subtree, every parent before its children, without recursion, so a deep
// tree cannot exhaust the stack.
#pragma once

template <class T> class CIntrusiveTreeNode {
public:
  CIntrusiveTreeNode() = default;
  CIntrusiveTreeNode(const CIntrusiveTreeNode&) = delete;
  CIntrusiveTreeNode& operator=(const CIntrusiveTreeNode&) = delete;
  ~CIntrusiveTreeNode() { DeleteChildren(); }

  T* GetParent() const { return parent_; }
  T* GetFirstChild() const { return firstChild_; }
  T* GetNextSibling() const { return nextSibling_; }

  // Appends child as the last child; the node owns it from now on.
  void AppendChild(T* child) {
    CIntrusiveTreeNode* link = child;
    link->parent_ = static_cast<T*>(this);
    link->nextSibling_ = nullptr;
    if (lastChild_)
      static_cast<CIntrusiveTreeNode*>(lastChild_)->nextSibling_ = child;
    else
      firstChild_ = child;
    lastChild_ = child;
  }

  // Deletes every descendant: each node's children are spliced into the work
  // list before the node itself is deleted.
  void DeleteChildren() {
    T* work = firstChild_;
    firstChild_ = lastChild_ = nullptr;
    while (work) {
      T* node = work;
      CIntrusiveTreeNode* link = node;
      work = link->nextSibling_;
      if (link->firstChild_) {
        static_cast<CIntrusiveTreeNode*>(link->lastChild_)->nextSibling_ = work;
        work = link->firstChild_;
        link->firstChild_ = link->lastChild_ = nullptr;
      }
      delete node;
    }
  }

private:
  T* parent_ = nullptr;
  T* firstChild_ = nullptr;
  T* lastChild_ = nullptr;
  T* nextSibling_ = nullptr;
};
