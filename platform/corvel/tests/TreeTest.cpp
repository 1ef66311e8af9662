/*
 * Checks the order of children, the parent links and the ownership in an intrusive tree, where a
 * node is itself the tree of its children. Nodes write their value to a shared list when
 * destroyed, so the test sees who deletes what and when.
 */
#include "corvel/Tree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Node : Corv::CTree<Node> {
  explicit Node(int v, std::vector<int>* deleted = nullptr) : value(v), deleted_(deleted) {}
  ~Node() override {
    if (deleted_) deleted_->push_back(value);
  }
  int value;
  std::vector<int>* deleted_;
};

std::vector<int> Values(const Corv::CTree<Node>& parent) {
  std::vector<int> v;
  for (Node* n : parent.Children()) {
    EXPECT_EQ(n->GetParentNode(), &parent);
    v.push_back(n->value);
  }
  return v;
}

} // namespace

TEST(CorvelTree, AppendUnlinkAndOwnership) {
  std::vector<int> deleted;
  {
    Corv::CTree<Node> root;
    Node* a = new Node(1, &deleted);
    Node* b = new Node(2, &deleted);
    Node* c = new Node(3, &deleted);
    root.AppendChild(a);
    root.AppendChild(b);
    root.AppendChild(c);
    b->AppendChild(new Node(21, &deleted));
    EXPECT_EQ(Values(root), (std::vector<int>{1, 2, 3}));

    // Unlinking hands the node back to the caller, who must delete it or append it again.
    b->Unlink(); // the middle one, with its subtree
    EXPECT_EQ(Values(root), (std::vector<int>{1, 3}));
    EXPECT_EQ(b->GetParentNode(), nullptr);
    EXPECT_EQ(Values(*b), (std::vector<int>{21}));
    c->Unlink(); // the last one
    a->Unlink(); // the only one left
    EXPECT_FALSE(root.HasChildren());

    Corv::CTree<Node> other;
    other.AppendChild(a);
    root.AppendChild(c);
    root.AppendChild(a); // taken from the other parent
    EXPECT_TRUE(Values(other).empty());
    EXPECT_EQ(Values(root), (std::vector<int>{3, 1}));
    EXPECT_EQ(root.GetLastChild()->GetPrev(), c);

    // The body of ~Node records 2 first; the base class destructor then deletes the child, which
    // records 21.
    delete b; // deletes its child too
    EXPECT_EQ(deleted, (std::vector<int>{2, 21}));
  }
  // At the end of the block the other tree is empty, since a moved away, so node 1 is deleted
  // once, by root.
  EXPECT_EQ(deleted, (std::vector<int>{2, 21, 3, 1})); // the root deleted its children in order
}
