// The framework's intrusive list: every node knows its owner list and its
// previous and next node. The list owns its nodes: destroying the list deletes
// them, and deleting a node takes it out of its list.
#pragma once

namespace Corv {

template <class T> class CNodeList;

// The links of a node; T derives from CListNode<T>.
template <class T> class CListNode {
public:
  CListNode() = default;
  // A copy belongs to no list.
  CListNode(const CListNode&) {}
  CListNode& operator=(const CListNode&) = delete;
  virtual ~CListNode() { Unlink(); }

  CNodeList<T>* GetOwnerList() const { return list_; }
  T* GetPrev() const { return prev_; }
  T* GetNext() const { return next_; }
  // Takes the node out of its list (nothing when it has none).
  void Unlink() {
    if (list_ != nullptr) list_->RemoveLinks(this);
  }

private:
  friend class CNodeList<T>;

  CNodeList<T>* list_ = nullptr;
  T* prev_ = nullptr;
  T* next_ = nullptr;
};

template <class T> class CNodeList {
public:
  CNodeList() = default;
  CNodeList(const CNodeList&) = delete;
  CNodeList& operator=(const CNodeList&) = delete;
  ~CNodeList() { DeleteAll(); }

  T* GetFirst() const { return first_; }
  T* GetLast() const { return last_; }
  int GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Inserts a node before `before` (null: at the end); a node of another
  // list is taken from it first.
  void InsertBefore(T* node, T* before) {
    node->Unlink();
    CListNode<T>* links = node;
    links->list_ = this;
    links->next_ = before;
    links->prev_ = before != nullptr ? Links(before)->prev_ : last_;
    if (links->prev_ != nullptr) Links(links->prev_)->next_ = node;
    else first_ = node;
    if (before != nullptr) Links(before)->prev_ = node;
    else last_ = node;
    ++count_;
  }
  void AddTail(T* node) { InsertBefore(node, nullptr); }
  void AddHead(T* node) { InsertBefore(node, first_); }
  // Takes a node of this list out of it without deleting it.
  void Remove(T* node) { RemoveLinks(node); }
  // Moves every node of the other list to the end of this one, in order.
  void AppendAll(CNodeList& other) {
    if (&other == this) return;
    while (T* node = other.first_) AddTail(node);
  }
  void DeleteAll() {
    while (T* node = first_) delete node;
  }

private:
  friend class CListNode<T>;

  static CListNode<T>* Links(T* node) { return node; }
  // Works on the links alone: a node's destructor calls it when only the
  // links are left of the node.
  void RemoveLinks(CListNode<T>* links) {
    if (links->list_ != this) return;
    if (links->prev_ != nullptr) Links(links->prev_)->next_ = links->next_;
    else first_ = links->next_;
    if (links->next_ != nullptr) Links(links->next_)->prev_ = links->prev_;
    else last_ = links->prev_;
    links->list_ = nullptr;
    links->prev_ = links->next_ = nullptr;
    --count_;
  }

  T* first_ = nullptr;
  T* last_ = nullptr;
  int count_ = 0;
};

} // namespace Corv
