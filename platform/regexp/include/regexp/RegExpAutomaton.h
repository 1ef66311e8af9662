// The compiled form of an expression: a Thompson automaton whose nodes read
// one character (a literal, a class or any character) or split without
// reading. A set of reading nodes, closed over the splits, is what a machine
// state holds, so that a step is linear in the set and nothing backtracks.
#pragma once

#include "corvel/String.h"
#include "corvel/Types.h"

#include <unicode/uniset.h>

#include <memory>
#include <optional>
#include <vector>

namespace RegExp {

class CAutomaton {
public:
  // A set of reading nodes (sorted, no repeats) and whether the match node
  // was reached.
  struct CNodeSet {
    std::vector<int> nodes;
    bool accepts = false;
    bool IsEmpty() const { return nodes.empty() && !accepts; }
    bool operator==(const CNodeSet&) const = default;
  };

  // Parses and builds. alphabet is null or the set that "." and negated
  // classes read within; unknown is the character that matches any reading
  // node (0: none). Returns null and a reason for a bad or over-limit text.
  static std::shared_ptr<const CAutomaton> Build(const Corv::CUnicodeString& text, const Corv::CUnicodeSet* alphabet,
                                                 char16_t unknown, Corv::CUnicodeString& error);

  // The closed set of the start.
  const CNodeSet& Start() const { return start_; }
  // The closed set reached from a set over any one of the candidates
  // (zero-terminated).
  void Step(const CNodeSet& from, const char16_t* candidates, CNodeSet& to) const;
  // Adds every character a reading node can read (code units of the basic
  // plane) to a set.
  void CollectCharacters(Corv::CUnicodeSet& out) const;
  int NodeCount() const { return static_cast<int>(nodes_.size()); }

  enum class Kind : Corv::u8 { Match, Split, Literal, Class, Any };
  struct CNode {
    Kind kind = Kind::Match;
    char16_t literal = 0;
    int set = -1;  // index of the class (Class)
    int out = -1;  // next node (reading nodes, Split)
    int out2 = -1; // second branch (Split)
  };

private:
  friend class CBuilder;
  bool Reads(const CNode& node, char16_t c) const;
  // Adds node and every node reachable from it without reading.
  void Close(int node, CNodeSet& into) const;

  std::vector<CNode> nodes_;
  std::vector<icu::UnicodeSet> sets_;
  char16_t unknown_ = 0;
  CNodeSet start_;
  // Scratch of the closure: a mark per node (one step at a time per process).
  mutable std::vector<Corv::u32> marks_;
  mutable Corv::u32 generation_ = 0;
  mutable std::vector<int> stack_;
};

} // namespace RegExp
