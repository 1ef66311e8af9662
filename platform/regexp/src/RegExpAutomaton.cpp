// Parsing an expression and building its automaton.
//
//   CBuilder::Parse*   recursive descent: alternation, concatenation,
//                      repetition, atoms (groups, classes, escapes, literals)
//   CBuilder::Emit     the syntax tree into nodes, back to front (each part is
//                      built knowing the node it continues into)
//   CAutomaton::Close  the closure over the splits
//   CAutomaton::Step   one position: every reading node over every candidate
#include "regexp/RegExpAutomaton.h"

#include "regexp/RegExpCompiler.h"

#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>

namespace RegExp {

namespace {

// Stops a build; caught in CAutomaton::Build.
struct CBuildFailure {
  std::u16string reason;
};

// A parsed count is zero or more, so a negative value cannot be mistaken for one.
constexpr int kUnlimited = -1;
// Repetition counts above this cannot fit the state limit anyway.
constexpr int kMaxCount = IRegExpCompiler::MAX_STATES;

// Children are indexes into CBuilder's syntax_, which stay valid while that vector grows. A Repeat
// has one child; a Concat or an Alternation has at least two, because a single part is returned
// without a wrapping node.
struct CSyntaxNode {
  enum class Type { Empty, Read, Concat, Alternation, Repeat } type = Type::Empty;
  CAutomaton::Kind kind = CAutomaton::Kind::Literal; // Read
  char16_t literal = 0;
  int set = -1;
  std::vector<int> children;
  int min = 0, max = 0; // Repeat
};

// The offset counts UTF-16 units from zero: At(u"bad class", 3) gives "bad class at 3".
std::u16string At(std::u16string_view what, std::size_t offset) {
  std::u16string text(what);
  text += u" at ";
  for (char c : std::to_string(offset)) text += static_cast<char16_t>(c);
  return text;
}

} // namespace

// Works in two passes over one text: the parse fills syntax_ and the automaton's sets_, then Emit
// turns the tree into nodes_. Any error is thrown as CBuildFailure, which leaves the position and
// depth as they were, so a builder serves a single Run.
class CBuilder {
public:
  // text is kept by reference and must outlive the builder. pattern_ holds the same UTF-16 units
  // for ICU, so one offset is valid in both. A null alphabet leaves "." and negated sets
  // unrestricted, while an empty one makes them empty sets.
  CBuilder(CAutomaton& automaton, const Corv::CUnicodeString& text, const Corv::CUnicodeSet* alphabet)
      : automaton_(automaton), text_(text), pattern_(reinterpret_cast<const UChar*>(text.data()),
                                                     static_cast<int32_t>(text.size())) {
    if (alphabet) {
      alphabet_.emplace();
      for (char16_t c : *alphabet) alphabet_->add(c);
    }
  }

  void Run() {
    const int root = ParseAlternation();
    // The parse stops early just at a ")" that no group claimed, so "ab)" is reported at offset 2.
    if (pos_ < text_.size()) throw CBuildFailure{At(u"unbalanced parenthesis", pos_)};
    automaton_.nodes_.push_back({}); // node 0: the match
    const int start = Emit(root, 0);
    // Close indexes the marks by node number, so they are sized after the last node has been
    // added.
    automaton_.marks_.assign(automaton_.nodes_.size(), 0);
    ++automaton_.generation_;
    automaton_.Close(start, automaton_.start_);
    // Sorted as in Step, so that comparing two node lists element by element does not depend on
    // the order of the walk.
    std::sort(automaton_.start_.nodes.begin(), automaton_.start_.nodes.end());
  }

private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Needs a position before the end; callers test AtEnd first.
  char16_t Peek() const { return text_[pos_]; }

  int Add(CSyntaxNode node) {
    syntax_.push_back(std::move(node));
    return static_cast<int>(syntax_.size()) - 1;
  }

  int ParseAlternation() {
    CSyntaxNode alternation{.type = CSyntaxNode::Type::Alternation};
    alternation.children.push_back(ParseConcat());
    while (!AtEnd() && Peek() == u'|') {
      ++pos_;
      alternation.children.push_back(ParseConcat());
    }
    if (alternation.children.size() == 1) return alternation.children[0];
    return Add(std::move(alternation));
  }

  int ParseConcat() {
    CSyntaxNode concat{.type = CSyntaxNode::Type::Concat};
    while (!AtEnd() && Peek() != u'|' && Peek() != u')') concat.children.push_back(ParseRepeat());
    // An empty branch or group, as in "(?:a|)b", becomes an Empty node, for which Emit hands back
    // the node that follows.
    if (concat.children.empty()) return Add({});
    if (concat.children.size() == 1) return concat.children[0];
    return Add(std::move(concat));
  }

  int ParseRepeat() {
    int node = ParseAtom();
    while (!AtEnd()) {
      int min = 0, max = kUnlimited;
      const char16_t c = Peek();
      if (c == u'*') {
        ++pos_;
      } else if (c == u'+') {
        min = 1;
        ++pos_;
      } else if (c == u'?') {
        max = 1;
        ++pos_;
      } else if (c == u'{') {
        ParseCounts(min, max);
      } else {
        break;
      }
      // Each further operator wraps the result so far, so "a+?" is an optional "a+" and also
      // matches nothing at all; it is not a lazy repetition.
      node = Add({.type = CSyntaxNode::Type::Repeat, .children = {node}, .min = min, .max = max});
    }
    return node;
  }

  // {m}, {m,} or {m,n}.
  void ParseCounts(int& min, int& max) {
    const std::size_t start = pos_++;
    auto number = [&](int& value) {
      if (AtEnd() || Peek() < u'0' || Peek() > u'9') return false;
      value = 0;
      while (!AtEnd() && Peek() >= u'0' && Peek() <= u'9') {
        // Capping at one above kMaxCount keeps long digit runs from overflowing int, yet leaves
        // the count too large for a body that reads a character to fit the state limit.
        value = std::min(value * 10 + (Peek() - u'0'), kMaxCount + 1);
        ++pos_;
      }
      return true;
    };
    // The lower count is required, so "{,3}" is rejected; "{2}" sets both bounds to 2 and "{2,}"
    // leaves the upper one unlimited.
    if (!number(min)) throw CBuildFailure{At(u"bad repetition", start)};
    max = min;
    if (!AtEnd() && Peek() == u',') {
      ++pos_;
      if (!number(max)) max = kUnlimited;
    }
    if (AtEnd() || Peek() != u'}' || (max != kUnlimited && max < min))
      throw CBuildFailure{At(u"bad repetition", start)};
    ++pos_;
  }

  // ParseConcat stops at "|" and ")", so neither arrives here. Characters without a case of their
  // own, such as "^", "$" and "}", are read as literals.
  int ParseAtom() {
    const std::size_t start = pos_;
    const char16_t c = text_[pos_++];
    switch (c) {
    case u'(': {
      // Bounds the recursion through ParseAlternation. The depth drops again at the closing
      // parenthesis, so groups side by side do not add up.
      if (++depth_ > IRegExpCompiler::MAX_NESTING) throw CBuildFailure{At(u"groups nested too deep", start)};
      // Nothing is captured, so "(?:" and "(" give the same tree.
      if (text_.compare(pos_, 2, u"?:") == 0) pos_ += 2;
      const int inner = ParseAlternation();
      if (AtEnd() || Peek() != u')') throw CBuildFailure{At(u"unbalanced parenthesis", start)};
      ++pos_;
      --depth_;
      return inner;
    }
    case u'*':
    case u'+':
    case u'?':
    case u'{':
      throw CBuildFailure{At(u"nothing to repeat", start)};
    case u'.':
      if (alphabet_) return ReadSet(icu::UnicodeSet(*alphabet_));
      return Add({.type = CSyntaxNode::Type::Read, .kind = CAutomaton::Kind::Any});
    case u'[':
      // ICU parses the whole class, brackets included, so the position goes back to the opening
      // one. The flag reports a leading negation, whose result has to be cut down to the alphabet.
      pos_ = start;
      return ParseSet(text_.compare(pos_, 2, u"[^") == 0 || text_.compare(pos_, 3, u"[:^") == 0);
    case u'\\':
      return ParseEscape(start);
    default:
      return ReadLiteral(c);
    }
  }

  int ParseEscape(std::size_t start) {
    if (AtEnd()) throw CBuildFailure{At(u"escape at the end", start)};
    const char16_t c = text_[pos_++];
    switch (c) {
    case u'p':
    case u'P':
      // ICU needs the backslash as well, so the position returns to it before the property is
      // parsed.
      pos_ = start;
      return ParseSet(c == u'P');
    case u'd':
    case u'D':
      return NamedSet(u"[0-9]", c == u'D');
    case u'w':
    case u'W':
      return NamedSet(u"[\\p{L}\\p{M}\\p{Nd}_]", c == u'W');
    case u's':
    case u'S':
      return NamedSet(u"[\\p{White_Space}]", c == u'S');
    case u'n':
      return ReadLiteral(u'\n');
    case u't':
      return ReadLiteral(u'\t');
    case u'r':
      return ReadLiteral(u'\r');
    case u'u': {
      if (pos_ + 4 > text_.size()) throw CBuildFailure{At(u"bad \\u escape", start)};
      char16_t value = 0;
      for (int i = 0; i < 4; ++i) {
        const char16_t h = text_[pos_++];
        int digit;
        if (h >= u'0' && h <= u'9') digit = h - u'0';
        else if (h >= u'a' && h <= u'f') digit = h - u'a' + 10;
        else if (h >= u'A' && h <= u'F') digit = h - u'A' + 10;
        else throw CBuildFailure{At(u"bad \\u escape", start)};
        value = static_cast<char16_t>(value * 16 + digit);
      }
      return ReadLiteral(value);
    }
    default:
      return ReadLiteral(c);
    }
  }

  // A set in ICU syntax from the current position.
  int ParseSet(bool negated) {
    const std::size_t start = pos_;
    // ICU starts at this offset and moves it past the class. An index that has not advanced counts
    // as a failure too, since the parser would otherwise stay in place.
    icu::ParsePosition position(static_cast<int32_t>(pos_));
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet set(pattern_, position, 0, nullptr, status);
    if (U_FAILURE(status) || position.getIndex() <= static_cast<int32_t>(start))
      throw CBuildFailure{At(u"bad class", start)};
    pos_ = static_cast<std::size_t>(position.getIndex());
    if (negated && alphabet_) set.retainAll(*alphabet_);
    return ReadSet(std::move(set));
  }

  int NamedSet(const char16_t* pattern, bool negated) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet set(icu::UnicodeString(reinterpret_cast<const UChar*>(pattern)), status);
    if (negated) {
      // The complement spans all of Unicode, so it is taken before the cut to the alphabet; a
      // plain "\d" is not cut.
      set.complement();
      if (alphabet_) set.retainAll(*alphabet_);
    }
    return ReadSet(std::move(set));
  }

  int ReadSet(icu::UnicodeSet set) {
    // A frozen set ignores later changes and answers contains faster, so complement and retainAll
    // have to be done before this call.
    set.freeze();
    automaton_.sets_.push_back(std::move(set));
    return Add({.type = CSyntaxNode::Type::Read, .kind = CAutomaton::Kind::Class,
                .set = static_cast<int>(automaton_.sets_.size()) - 1});
  }

  int ReadLiteral(char16_t c) {
    return Add({.type = CSyntaxNode::Type::Read, .kind = CAutomaton::Kind::Literal, .literal = c});
  }

  // The match node counts towards the limit. "(a{100}){100}" needs 10000 reading nodes besides it,
  // so adding the last of them fails.
  int NewNode(CAutomaton::CNode node) {
    if (static_cast<int>(automaton_.nodes_.size()) >= IRegExpCompiler::MAX_STATES)
      throw CBuildFailure{u"more than 10000 states"};
    automaton_.nodes_.push_back(node);
    return static_cast<int>(automaton_.nodes_.size()) - 1;
  }

  int NewSplit(int out, int out2) { return NewNode({.kind = CAutomaton::Kind::Split, .out = out, .out2 = out2}); }

  // The first node of the part, which goes on into next.
  int Emit(int index, int next) {
    const CSyntaxNode& node = syntax_[static_cast<std::size_t>(index)];
    switch (node.type) {
    case CSyntaxNode::Type::Empty:
      return next;
    case CSyntaxNode::Type::Read:
      return NewNode({.kind = node.kind, .literal = node.literal, .set = node.set, .out = next});
    case CSyntaxNode::Type::Concat:
      for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) next = Emit(*it, next);
      return next;
    case CSyntaxNode::Type::Alternation: {
      int first = Emit(node.children.back(), next);
      for (auto it = node.children.rbegin() + 1; it != node.children.rend(); ++it)
        first = NewSplit(Emit(*it, next), first);
      return first;
    }
    case CSyntaxNode::Type::Repeat: {
      const int child = node.children[0];
      int rest = next;
      if (node.max == kUnlimited) {
        // The body and the split point at each other, so the split is made first with a
        // placeholder and its out is filled in once the body exists. It is addressed by index
        // because emitting the body may reallocate nodes_.
        const int loop = NewSplit(-1, next);
        const int body = Emit(child, loop);
        automaton_.nodes_[static_cast<std::size_t>(loop)].out = body;
        rest = loop;
      } else {
        // Optional copies nest, and each split can skip straight to next. "a{2,3}" gets one
        // optional copy here and two required ones in front of it below, that is "aa(a)?".
        for (int k = node.min; k < node.max; ++k) rest = NewSplit(Emit(child, rest), next);
      }
      for (int k = 0; k < node.min; ++k) rest = Emit(child, rest);
      return rest;
    }
    }
    return next;
  }

  CAutomaton& automaton_;
  const Corv::CUnicodeString& text_;
  icu::UnicodeString pattern_;
  std::optional<icu::UnicodeSet> alphabet_;
  std::vector<CSyntaxNode> syntax_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// Returns null with the reason in error, or an automaton with error empty. A text of exactly the
// maximum length is still accepted. An unknown of 0 turns off the special character that Reads
// lets through.
std::shared_ptr<const CAutomaton> CAutomaton::Build(const Corv::CUnicodeString& text,
                                                    const Corv::CUnicodeSet* alphabet, char16_t unknown,
                                                    Corv::CUnicodeString& error) {
  error.clear();
  if (text.size() > static_cast<std::size_t>(IRegExpCompiler::MAX_TEXT_LENGTH)) {
    error = u"text longer than 1000 characters";
    return nullptr;
  }
  auto automaton = std::make_shared<CAutomaton>();
  automaton->unknown_ = unknown;
  try {
    CBuilder(*automaton, text, alphabet).Run();
  } catch (const CBuildFailure& failure) {
    error = failure.reason;
    return nullptr;
  }
  return automaton;
}

bool CAutomaton::Reads(const CNode& node, char16_t c) const {
  // Tested before the kind, so the unknown character passes any reading node, even a class cut
  // down to an alphabet.
  if (unknown_ != 0 && c == unknown_) return true;
  switch (node.kind) {
  case Kind::Literal:
    return c == node.literal;
  case Kind::Class:
    return sets_[static_cast<std::size_t>(node.set)].contains(c);
  case Kind::Any:
    return true;
  default:
    return false;
  }
}

// Adds to into without clearing it and relies on the caller to have raised generation_, so several
// calls can share one set of marks. The explicit stack keeps long chains of splits off the call
// stack. marks_ and stack_ belong to the automaton, so calls on it must not overlap.
void CAutomaton::Close(int node, CNodeSet& into) const {
  stack_.clear();
  stack_.push_back(node);
  while (!stack_.empty()) {
    const int n = stack_.back();
    stack_.pop_back();
    // Splits can form a cycle: in "(a*)*" the inner one leads back to the outer one. The mark ends
    // the walk there and also keeps a node from being listed twice.
    if (marks_[static_cast<std::size_t>(n)] == generation_) continue;
    marks_[static_cast<std::size_t>(n)] = generation_;
    const CNode& current = nodes_[static_cast<std::size_t>(n)];
    switch (current.kind) {
    case Kind::Match:
      // The match becomes a flag and is not listed, so Step finds reading nodes alone in the list.
      into.accepts = true;
      break;
    case Kind::Split:
      stack_.push_back(current.out2);
      stack_.push_back(current.out);
      break;
    default:
      into.nodes.push_back(n);
      break;
    }
  }
}

// Overwrites to, which must not be the same object as from. All candidates share one generation,
// so the result is the union of their successors, and each node is expanded at most once per step
// however many paths reach it.
void CAutomaton::Step(const CNodeSet& from, const char16_t* candidates, CNodeSet& to) const {
  to.nodes.clear();
  to.accepts = false;
  if (++generation_ == 0) { // the marks wrapped: start them again
    // Without this, a mark left from before the wrap could equal a reused number and hide a node
    // not yet visited.
    std::fill(marks_.begin(), marks_.end(), 0);
    generation_ = 1;
  }
  for (const char16_t* c = candidates; *c != 0; ++c)
    for (int n : from.nodes) {
      const CNode& node = nodes_[static_cast<std::size_t>(n)];
      if (Reads(node, *c)) Close(node.out, to);
    }
  std::sort(to.nodes.begin(), to.nodes.end());
}

// Adds to out without clearing it. Characters above U+FFFF are cut off, as candidates are single
// UTF-16 units.
void CAutomaton::CollectCharacters(Corv::CUnicodeSet& out) const {
  for (const CNode& node : nodes_) {
    if (node.kind == Kind::Literal) {
      out.Add(node.literal);
    } else if (node.kind == Kind::Class) {
      const icu::UnicodeSet& set = sets_[static_cast<std::size_t>(node.set)];
      for (int32_t r = 0; r < set.getRangeCount(); ++r)
        for (UChar32 c = set.getRangeStart(r); c <= std::min<UChar32>(set.getRangeEnd(r), 0xFFFF); ++c)
          out.Add(static_cast<char16_t>(c));
    } else if (node.kind == Kind::Any) {
      // Zero is left out because it ends a candidate list. The counter is wider than char16_t,
      // which would wrap at 0xFFFF and never end the loop.
      for (char32_t c = 1; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) out.Add(static_cast<char16_t>(c));
    }
  }
}

} // namespace RegExp
