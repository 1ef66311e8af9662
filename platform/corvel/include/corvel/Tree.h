// The framework's intrusive tree: every node knows its parent, its previous
// and next sibling and its ordered child list. A node owns its children:
// deleting a node deletes its subtree and takes it out of its parent.
#pragma once

namespace Corv {

class CTreeBase {
public:
  CTreeBase() = default;
  CTreeBase(const CTreeBase&) = delete;
  CTreeBase& operator=(const CTreeBase&) = delete;
  virtual ~CTreeBase() {
    DeleteChildren();
    Unlink();
  }

  CTreeBase* GetParentNode() const { return parent_; }
  CTreeBase* GetFirstChildNode() const { return first_; }
  CTreeBase* GetLastChildNode() const { return last_; }
  CTreeBase* GetNextNode() const { return next_; }
  CTreeBase* GetPrevNode() const { return prev_; }
  bool HasChildren() const { return first_ != nullptr; }

  // Appends a node without a parent as the last child (a linked node is taken
  // from its parent first).
  void AppendChild(CTreeBase* node) {
    node->Unlink();
    node->parent_ = this;
    node->prev_ = last_;
    if (last_) last_->next_ = node;
    else first_ = node;
    last_ = node;
  }
  // Takes the node from its parent's child list; its subtree stays with it.
  void Unlink() {
    if (parent_ == nullptr) return;
    if (prev_) prev_->next_ = next_;
    else parent_->first_ = next_;
    if (next_) next_->prev_ = prev_;
    else parent_->last_ = prev_;
    parent_ = prev_ = next_ = nullptr;
  }
  void DeleteChildren() {
    while (first_) delete first_; // each child unlinks itself
  }

private:
  CTreeBase* parent_ = nullptr;
  CTreeBase* prev_ = nullptr;
  CTreeBase* next_ = nullptr;
  CTreeBase* first_ = nullptr;
  CTreeBase* last_ = nullptr;
};

// A tree node whose children are of type T (T derives from CTree<T>, or from
// a class derived from it).
template <class T> class CTree : public CTreeBase {
public:
  T* GetFirstChild() const { return static_cast<T*>(GetFirstChildNode()); }
  T* GetLastChild() const { return static_cast<T*>(GetLastChildNode()); }
  // Siblings of a child node.
  T* GetNext() const { return static_cast<T*>(GetNextNode()); }
  T* GetPrev() const { return static_cast<T*>(GetPrevNode()); }
  void AppendChild(T* node) { CTreeBase::AppendChild(node); }

  // Children in order, for range loops; a child must not be unlinked while
  // the loop stands on it.
  class CChildIterator {
  public:
    explicit CChildIterator(T* node) : node_(node) {}
    T* operator*() const { return node_; }
    CChildIterator& operator++() {
      node_ = node_->GetNext();
      return *this;
    }
    bool operator!=(const CChildIterator& other) const { return node_ != other.node_; }

  private:
    T* node_;
  };
  struct CChildRange {
    T* first;
    CChildIterator begin() const { return CChildIterator(first); }
    CChildIterator end() const { return CChildIterator(nullptr); }
  };
  CChildRange Children() const { return {GetFirstChild()}; }
};

} // namespace Corv
