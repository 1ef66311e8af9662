// The line-division graph.
//
//   CGLDVertex::RaiseLevel  - the stages: generate, sort, evaluate
//   CGLDVertex::Evaluate    - a final vertex completes the graph; else the
//                             arcs are evaluated, with ChooseArc as fallback
//   CGLDVertex::EvaluateArcs - best first, depth first; arcs appended during
//                             the pass are evaluated in the same pass
//   CGLDVertex::SortArcs    - the framework's quick sort on IsWorseThan
//   CGLDVertex::MergeArcs   - clones the other vertex's arcs
//   CGLDVertex::LinkArc     - takes an arc, keeps the largest arc count
//   CGLD::Start, CGLD::Prune
#include "Scriptor/LineFrag/GLD.h"

#include "corvel/Exception.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "LineFrag\\GLD";

} // namespace

CGLDVertex::~CGLDVertex() {
  RemoveAllArcs();
  if (graph_ != nullptr) graph_->Detach(*this);
}

void CGLDVertex::RemoveArcAt(Corv::i32 i) {
  delete arcs_[i];
  const Corv::i32 n = arcs_.GetSize();
  for (Corv::i32 k = i; k + 1 < n; ++k) arcs_[k] = arcs_[k + 1];
  arcs_.SetSize(n - 1);
}

void CGLDVertex::RemoveAllArcs() {
  for (CGLDArc* arc : arcs_) delete arc;
  arcs_.RemoveAll();
}

void CGLDVertex::RaiseLevel(CGLDVertex& vertex, Corv::i8 level) {
  while (vertex.level_ < level) {
    switch (vertex.level_) {
    case LEVEL_NEW:
      vertex.GenerateArcs();
      break;
    case LEVEL_GENERATED:
      vertex.SortArcs();
      break;
    default:
      vertex.Evaluate();
      break;
    }
    ++vertex.level_;
  }
}

void CGLDVertex::Evaluate() {
  if (final_) {
    if (!arcs_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 105);
    if (graph_ != nullptr) graph_->complete_ = true;
    return;
  }
  if (EvaluateArcs() >= 1) return;
  CGLDArc* chosen = ChooseArc();
  if (chosen == nullptr) return;
  if (chosen->IsRejected()) CORV_INTERNAL_ERROR(kSource, 131);
  RaiseLevel(*chosen->To(), LEVEL_EVALUATED);
}

Corv::i32 CGLDVertex::EvaluateArcs() {
  Corv::i32 accepted = 0;
  // The count is read again after every arc: arcs merged in during the pass
  // are evaluated after the ones before them.
  for (Corv::i32 i = 0; i < arcs_.GetSize(); ++i) {
    CGLDArc* arc = arcs_[i];
    if (arc->IsRejected()) continue;
    if (!EvaluateArc(*arc)) {
      arc->Reject();
      continue;
    }
    RaiseLevel(*arc->To(), LEVEL_EVALUATED);
    UpdatePathConfidence(*arc);
    ++accepted;
  }
  return accepted;
}

void CGLDVertex::SortArcs() {
  // b sorts before a when a is worse than b: best first.
  Corv::QuickSort(arcs_.Data(), arcs_.GetSize(),
                  [](const CGLDArc* x, const CGLDArc* y) { return y->IsWorseThan(*x); });
}

void CGLDVertex::MergeArcs(CGLDVertex& other) {
  if (other.final_) {
    final_ = true;
    RemoveAllArcs();
  } else if (final_) {
    if (!arcs_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 179);
  } else {
    for (Corv::i32 i = 0; i < other.arcs_.GetSize(); ++i) {
      const CGLDArc& source = *other.arcs_[i];
      if (ContainsArc(source)) continue;
      CGLDArc* clone = source.Clone();
      clone->index_ = source.index_;
      clone->from_ = this;
      clone->to_ = source.to_;
      arcs_.Add(clone);
    }
  }
  discarded_ = discarded_ && other.discarded_;
  if (HasUserMark() || other.HasUserMark()) marks_ = static_cast<Corv::u8>((marks_ & 0x0F) | MARK_USER);
}

void CGLDVertex::LinkArc(CGLDArc* arc, CGLDVertex* to) {
  if (graph_ == nullptr || to == nullptr || to->graph_ == nullptr) CORV_INTERNAL_ERROR(kSource, 49);
  if (final_) CORV_INTERNAL_ERROR(kSource, 50);
  if (arc->from_ == this) {
    if (arc->to_ != to) CORV_INTERNAL_ERROR(kSource, 53);
    return;
  }
  arc->index_ = arcs_.GetSize();
  arcs_.Add(arc);
  mostArcs_ = std::max(mostArcs_, arcs_.GetSize());
  arc->from_ = this;
  arc->to_ = to;
}

void CGLDVertex::MakeFinal() {
  if (!arcs_.IsEmpty()) CORV_INTERNAL_ERROR("LineFrag\\gld", 143);
  final_ = true;
}

CGLD::~CGLD() { RemoveAll(); }

void CGLD::Start(CGLDVertex* vertex) {
  if (!IsEmpty()) {
    delete vertex;
    CORV_INTERNAL_ERROR(kSource, 201);
  }
  InsertBefore(vertex, first_);
  vertex->Prepare();
  CGLDVertex::RaiseLevel(*vertex, CGLDVertex::LEVEL_EVALUATED);
}

void CGLD::InsertBefore(CGLDVertex* vertex, CGLDVertex* before) {
  vertex->graph_ = this;
  vertex->next_ = before;
  vertex->previous_ = before != nullptr ? before->previous_ : last_;
  if (vertex->previous_ != nullptr) vertex->previous_->next_ = vertex;
  else first_ = vertex;
  if (before != nullptr) before->previous_ = vertex;
  else last_ = vertex;
  ++count_;
}

void CGLD::Detach(CGLDVertex& vertex) {
  if (vertex.previous_ != nullptr) vertex.previous_->next_ = vertex.next_;
  else first_ = vertex.next_;
  if (vertex.next_ != nullptr) vertex.next_->previous_ = vertex.previous_;
  else last_ = vertex.previous_;
  vertex.graph_ = nullptr;
  vertex.previous_ = vertex.next_ = nullptr;
  --count_;
}

void CGLD::RemoveAll() {
  while (last_ != nullptr) delete last_;
}

void CGLD::Prune() {
  if (IsEmpty()) return;
  // From the end, so that a vertex that lost all its arcs makes the arcs into
  // it removable.
  for (CGLDVertex* v = last_; v != nullptr; v = v->previous_) {
    for (Corv::i32 i = v->arcs_.GetSize() - 1; i >= 0; --i) {
      const CGLDArc& arc = *v->arcs_[i];
      const CGLDVertex& to = *arc.To();
      const bool keep = !arc.IsRejected() && !to.discarded_ && (!to.arcs_.IsEmpty() || to.final_);
      if (!keep) v->RemoveArcAt(i);
    }
  }
  for (CGLDVertex* v = first_; v != nullptr; v = v->next_) v->marks_ = 0;
  first_->SetReached();
  for (CGLDVertex* v = first_; v != nullptr;) {
    CGLDVertex* next = v->next_;
    if (v->IsReached() && !v->discarded_ && (!v->arcs_.IsEmpty() || v->final_)) {
      for (CGLDArc* arc : v->arcs_) arc->To()->SetReached();
    } else {
      delete v;
    }
    v = next;
  }
}
