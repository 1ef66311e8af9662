// The line-division graph: the search structure over the places where a
// fragment may be cut. Vertices are cut points in position order; each owns
// its outgoing arcs, the readings of the stretch up to another vertex. A path
// from the first vertex to a final one is one reading of the fragment.
//
// The graph is generic: the character level (splitters and image
// recognisers) and the word level (word splitters and context fragments)
// derive from these classes and fill in the hooks. The graph evaluates its
// vertices in stages (arcs generated, sorted best first, evaluated) and
// walks depth first, best arcs first, each vertex at most once.
#pragma once

#include "corvel/Containers.h"
#include "corvel/Types.h"

class CGLD;
class CGLDVertex;

// A reading of the stretch between two vertices, owned by its start vertex.
class CGLDArc {
public:
  CGLDArc() : state_(0) {}
  // Keeps the index and the rejection state; the copy belongs to no vertex.
  CGLDArc(const CGLDArc& other) : index_(other.index_), state_(other.state_) {}
  CGLDArc& operator=(const CGLDArc&) = delete;
  virtual ~CGLDArc() = default;

  // True when this arc must be ordered after the other one.
  virtual bool IsWorseThan(const CGLDArc& other) const = 0;
  // A new arc of the same class and content, linked to no vertex.
  virtual CGLDArc* Clone() const = 0;

  // Position in the start vertex's arcs when the arc was linked.
  Corv::i32 GetIndex() const { return index_; }
  CGLDVertex* From() const { return from_; }
  CGLDVertex* To() const { return to_; }
  bool IsRejected() const { return state_ != 0; }
  void Reject() { state_ = 1; }
  // Makes a rejected arc alive again.
  void Revive() { state_ = 0; }

private:
  friend class CGLDVertex;

  Corv::i32 index_ = 0;
  CGLDVertex* from_ = nullptr;
  CGLDVertex* to_ = nullptr;
  Corv::u8 state_ : 2;
};

// A cut point of the graph. It belongs to at most one graph, where it sits
// in position order; deleting it detaches it and deletes its arcs.
class CGLDVertex {
public:
  // Evaluation stages.
  static constexpr Corv::i8 LEVEL_NEW = 0;
  static constexpr Corv::i8 LEVEL_GENERATED = 1;
  static constexpr Corv::i8 LEVEL_SORTED = 2;
  static constexpr Corv::i8 LEVEL_EVALUATED = 3;

  // Marks: bit 0 reached from the start vertex (Prune), bit 4 the users' mark.
  static constexpr Corv::u8 MARK_REACHED = 0x01;
  static constexpr Corv::u8 MARK_USER = 0x10;

  CGLDVertex() = default;
  CGLDVertex(const CGLDVertex&) = delete;
  CGLDVertex& operator=(const CGLDVertex&) = delete;
  virtual ~CGLDVertex();

  // Takes over the arcs of another vertex at the same position.
  virtual void MergeArcs(CGLDVertex& other);
  // Whether the vertex already has an arc equivalent to the given one.
  virtual bool ContainsArc(const CGLDArc&) const { return false; }
  // Creates the outgoing arcs and their end vertices.
  virtual void GenerateArcs() = 0;
  // Orders the arcs best first.
  virtual void SortArcs();
  // Asked when no arc of a vertex that is not final was accepted: an alive
  // arc of this vertex to follow all the same, or null.
  virtual CGLDArc* ChooseArc() { return nullptr; }
  // Judges one outgoing arc; false rejects it.
  virtual bool EvaluateArc(CGLDArc& arc) = 0;
  // Folds an accepted arc, whose end vertex is fully evaluated, into this
  // vertex's path confidence.
  virtual void UpdatePathConfidence(CGLDArc&) {}
  // Called once when the vertex is put into the graph.
  virtual void Prepare() {}
  // Evaluates the arcs best first and answers how many were accepted.
  virtual Corv::i32 EvaluateArcs();

  // Brings the vertex to the given level, running the missing stages in order.
  static void RaiseLevel(CGLDVertex& vertex, Corv::i8 level);

  // Makes this vertex the start of the arc and `to` its end; the vertex takes
  // the arc. Both vertices must be in a graph and this one not final. An arc
  // already linked from here to `to` is left alone.
  void LinkArc(CGLDArc* arc, CGLDVertex* to);
  // Marks the vertex as closing the fragment (it must have no arcs).
  void MakeFinal();

  Corv::i32 GetArcCount() const { return arcs_.GetSize(); }
  CGLDArc* GetArc(Corv::i32 i) const { return arcs_[i]; }
  Corv::i32 GetMostArcs() const { return mostArcs_; }
  bool IsFinal() const { return final_; }
  bool IsDeadEnd() const { return arcs_.IsEmpty() && !final_; }
  bool IsDiscarded() const { return discarded_; }
  void SetDiscarded(bool discarded) { discarded_ = discarded; }
  Corv::i8 GetLevel() const { return level_; }
  bool IsReached() const { return (marks_ & 0x0F) != 0; }
  void SetReached() { marks_ = static_cast<Corv::u8>((marks_ & 0xF0) | MARK_REACHED); }
  bool HasUserMark() const { return (marks_ & MARK_USER) != 0; }
  void SetUserMark() { marks_ |= MARK_USER; }
  Corv::u8 GetMarks() const { return marks_; }

  CGLD* GetGraph() const { return graph_; }
  CGLDVertex* GetPrevious() const { return previous_; }
  CGLDVertex* GetNext() const { return next_; }

protected:
  // For subclasses that know at construction that they close the fragment;
  // a final vertex with arcs is caught at evaluation and at merge.
  void SetFinal(bool final) { final_ = final; }
  // Deletes the arc at index i and closes the gap (order kept).
  void RemoveArcAt(Corv::i32 i);
  // Deletes every arc.
  void RemoveAllArcs();

private:
  friend class CGLD;

  void Evaluate();

  CGLD* graph_ = nullptr;
  CGLDVertex* previous_ = nullptr;
  CGLDVertex* next_ = nullptr;
  Corv::i32 mostArcs_ = 0;
  Corv::CFastArray<CGLDArc*, 8> arcs_;
  bool final_ = false;
  bool discarded_ = false;
  Corv::i8 level_ = LEVEL_NEW;
  Corv::u8 marks_ = 0;
};

// The graph: its vertices in position order. It owns them.
class CGLD {
public:
  CGLD() = default;
  CGLD(const CGLD&) = delete;
  CGLD& operator=(const CGLD&) = delete;
  ~CGLD();

  // The graph must be empty (internal error). Takes the vertex, puts it
  // first, prepares it and evaluates it, which builds and evaluates the
  // whole graph.
  void Start(CGLDVertex* vertex);
  // Removes rejected arcs, arcs into dead ends and unreachable vertices.
  void Prune();

  // Puts a vertex that belongs to no graph before `before` (null: last).
  // The caller calls its Prepare.
  void InsertBefore(CGLDVertex* vertex, CGLDVertex* before);
  // Deletes every vertex.
  void RemoveAll();

  CGLDVertex* GetFirst() const { return first_; }
  CGLDVertex* GetLast() const { return last_; }
  bool IsEmpty() const { return first_ == nullptr; }
  Corv::i32 GetCount() const { return count_; }
  bool IsComplete() const { return complete_; }

private:
  friend class CGLDVertex;

  void Detach(CGLDVertex& vertex);

  CGLDVertex* first_ = nullptr;
  CGLDVertex* last_ = nullptr;
  Corv::i32 count_ = 0;
  bool complete_ = false;
};
