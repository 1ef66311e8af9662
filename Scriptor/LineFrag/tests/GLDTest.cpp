#include "Scriptor/LineFrag/GLD.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Corv::i32;
using Support::ExpectInternalError;

const std::string kSource = "LineFrag\\GLD";

// A scripted graph: vertices at integer positions, arcs given per start
// position as {end, score, accepted}. Vertices are made when an arc first
// reaches their position; the log records what the hooks saw.
struct CScript {
  struct Arc {
    i32 To;
    i32 Score;
    bool Accepted = true;
  };
  std::map<i32, std::vector<Arc>> Arcs;
  std::vector<i32> Finals;
  std::vector<std::string> Log;
  // Called by ChooseArc of a vertex; may link a new arc and return it.
  std::function<CGLDArc*(class CTestVertex&)> Choose;
};

class CTestArc : public CGLDArc {
public:
  CTestArc(i32 score, bool accepted) : Score(score), Accepted(accepted) {}
  bool IsWorseThan(const CGLDArc& other) const override {
    return Score < static_cast<const CTestArc&>(other).Score;
  }
  CGLDArc* Clone() const override { return new CTestArc(*this); }

  i32 Score;
  bool Accepted;
};

class CTestVertex : public CGLDVertex {
public:
  CTestVertex(CScript& script, i32 position) : script_(script), Position(position) {}

  // The vertex of the graph at a position; made and inserted in order when
  // there is none.
  CTestVertex* VertexAt(i32 position) {
    // From the end: the scripts reach mostly new, later positions.
    CGLDVertex* after = GetGraph()->GetLast();
    while (after != nullptr && Of(after) > position) after = after->GetPrevious();
    if (after != nullptr && Of(after) == position) return static_cast<CTestVertex*>(after);
    auto* v = new CTestVertex(script_, position);
    GetGraph()->InsertBefore(v, after != nullptr ? after->GetNext() : GetGraph()->GetFirst());
    v->Prepare();
    return v;
  }

  void GenerateArcs() override {
    script_.Log.push_back("gen " + std::to_string(Position));
    for (i32 f : script_.Finals)
      if (f == Position) {
        MakeFinal();
        return;
      }
    for (const CScript::Arc& a : script_.Arcs[Position]) LinkArc(new CTestArc(a.Score, a.Accepted), VertexAt(a.To));
  }
  bool EvaluateArc(CGLDArc& arc) override {
    auto& a = static_cast<CTestArc&>(arc);
    script_.Log.push_back("eval " + std::to_string(Position) + ">" + std::to_string(Of(arc.To())));
    return a.Accepted;
  }
  void UpdatePathConfidence(CGLDArc& arc) override {
    PathScore = std::max(PathScore, static_cast<CTestArc&>(arc).Score + static_cast<CTestVertex*>(arc.To())->PathScore);
    script_.Log.push_back("update " + std::to_string(Position) + ">" + std::to_string(Of(arc.To())) + " " +
                          std::to_string(static_cast<CTestVertex*>(arc.To())->PathScore));
  }
  CGLDArc* ChooseArc() override { return script_.Choose ? script_.Choose(*this) : nullptr; }

  static i32 Of(const CGLDVertex* v) { return static_cast<const CTestVertex*>(v)->Position; }

  using CGLDVertex::RemoveArcAt;

  CScript& script_;
  i32 Position;
  i32 PathScore = 0;
};

// 0 -> 1 and 0 -> 2 with the given scores, both going on to the final 3.
CScript Diamond(i32 toOne, i32 toTwo, i32 oneOn = 1, i32 twoOn = 1) {
  CScript s;
  s.Arcs[0] = {{1, toOne}, {2, toTwo}};
  s.Arcs[1] = {{3, oneOn}};
  s.Arcs[2] = {{3, twoOn}};
  s.Finals = {3};
  return s;
}

std::vector<i32> Positions(const CGLD& g) {
  std::vector<i32> p;
  for (CGLDVertex* v = g.GetFirst(); v != nullptr; v = v->GetNext()) p.push_back(CTestVertex::Of(v));
  return p;
}

std::vector<i32> Ends(const CGLDVertex& v) {
  std::vector<i32> e;
  for (i32 i = 0; i < v.GetArcCount(); ++i) e.push_back(CTestVertex::Of(v.GetArc(i)->To()));
  return e;
}

TEST(GLD, FinalStartVertexCompletesAtOnce) {
  CScript s;
  s.Finals = {0};
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  EXPECT_TRUE(g.IsComplete());
  EXPECT_EQ(g.GetCount(), 1);
  EXPECT_EQ(g.GetFirst()->GetLevel(), CGLDVertex::LEVEL_EVALUATED);
  g.Prune();
  EXPECT_EQ(Positions(g), (std::vector<i32>{0}));
}

TEST(GLD, WalksDepthFirstBestArcsFirstAndEachVertexOnce) {
  CScript s = Diamond(1, 5, 2, 4);
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  EXPECT_TRUE(g.IsComplete());
  EXPECT_EQ(Positions(g), (std::vector<i32>{0, 1, 2, 3}));
  // Arc 0 -> 2 sorts first; vertex 3 is evaluated on the first arc into it,
  // and the second arc into it sees the same final path score.
  const std::vector<std::string> want = {"gen 0",       "eval 0>2",   "gen 2",       "eval 2>3",   "gen 3",
                                         "update 2>3 0", "update 0>2 4", "eval 0>1",   "gen 1",      "eval 1>3",
                                         "update 1>3 0", "update 0>1 2"};
  EXPECT_EQ(s.Log, want);
  EXPECT_EQ(static_cast<CTestVertex*>(g.GetFirst())->PathScore, 9);
  // Sorting leaves the linking index on the arcs.
  EXPECT_EQ(g.GetFirst()->GetArc(0)->GetIndex(), 1);
  EXPECT_EQ(g.GetFirst()->GetArc(1)->GetIndex(), 0);
}

TEST(GLD, RejectedDeadEndsArePrunedWithTheArcsIntoThem) {
  // 0 -> 1 -> (rejected) 3; 0 -> 2 -> 3 final. Vertex 1 keeps level 3
  // without an accepted arc and goes with the arc into it.
  CScript s = Diamond(5, 1);
  s.Arcs[1][0].Accepted = false;
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  CGLDVertex* one = g.GetFirst()->GetNext();
  EXPECT_EQ(one->GetLevel(), CGLDVertex::LEVEL_EVALUATED);
  EXPECT_TRUE(one->GetArc(0)->IsRejected());
  g.Prune();
  EXPECT_EQ(Positions(g), (std::vector<i32>{0, 2, 3}));
  EXPECT_EQ(Ends(*g.GetFirst()), (std::vector<i32>{2}));
  EXPECT_EQ(g.GetFirst()->GetMostArcs(), 2);
}

TEST(GLD, ChosenArcIsFollowedAndSurvivesPrune) {
  // Every arc of 0 is rejected; ChooseArc links a new arc 0 -> 2.
  CScript s;
  s.Arcs[0] = {{1, 5, false}};
  s.Arcs[1] = {{2, 1}};
  s.Arcs[2] = {{3, 1}};
  s.Finals = {3};
  s.Choose = [&](CTestVertex& v) -> CGLDArc* {
    if (v.Position != 0) return nullptr;
    auto* arc = new CTestArc(0, true);
    v.LinkArc(arc, v.VertexAt(2));
    return arc;
  };
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  EXPECT_TRUE(g.IsComplete());
  // No path confidence is folded for the chosen arc.
  for (const std::string& line : s.Log) EXPECT_NE(line, "update 0>2 1");
  EXPECT_EQ(g.GetFirst()->GetNext()->GetNext()->GetLevel(), CGLDVertex::LEVEL_EVALUATED);
  g.Prune();
  EXPECT_EQ(Positions(g), (std::vector<i32>{0, 2, 3}));
  EXPECT_EQ(Ends(*g.GetFirst()), (std::vector<i32>{2}));
}

TEST(GLD, PruneWithoutSurvivingStartArcEmptiesTheGraph) {
  CScript s;
  s.Arcs[0] = {{1, 1}};
  s.Arcs[1] = {{2, 1, false}};
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  EXPECT_FALSE(g.IsComplete());
  g.Prune();
  EXPECT_TRUE(g.IsEmpty());
  EXPECT_EQ(g.GetCount(), 0);
  g.Prune(); // an empty graph stays empty
  EXPECT_TRUE(g.IsEmpty());
}

TEST(GLD, PruneDropsDiscardedVerticesAndClearsTheUserMark) {
  CScript s = Diamond(2, 1);
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  CGLDVertex* one = g.GetFirst()->GetNext();
  one->SetDiscarded(true);
  g.GetFirst()->SetUserMark();
  g.Prune();
  EXPECT_EQ(Positions(g), (std::vector<i32>{0, 2, 3}));
  for (CGLDVertex* v = g.GetFirst(); v != nullptr; v = v->GetNext()) {
    EXPECT_TRUE(v->IsReached());
    EXPECT_FALSE(v->HasUserMark());
  }
}

TEST(GLD, MergeClonesTheArcsTheTargetLacks) {
  CScript s;
  CGLD g;
  struct CDedupVertex : CTestVertex {
    using CTestVertex::CTestVertex;
    bool ContainsArc(const CGLDArc& arc) const override {
      for (i32 i = 0; i < GetArcCount(); ++i)
        if (GetArc(i)->To() == arc.To()) return true;
      return false;
    }
  };
  auto* a = new CDedupVertex(s, 0);
  g.InsertBefore(a, nullptr);
  auto* one = new CTestVertex(s, 1);
  auto* two = new CTestVertex(s, 2);
  g.InsertBefore(one, nullptr);
  g.InsertBefore(two, nullptr);
  a->LinkArc(new CTestArc(3, true), one);
  CTestVertex twin(s, 0);
  g.InsertBefore(&twin, one);
  twin.LinkArc(new CTestArc(7, true), one); // a already has an arc to 1
  twin.LinkArc(new CTestArc(9, true), two);
  twin.SetUserMark();
  a->MergeArcs(twin);
  ASSERT_EQ(a->GetArcCount(), 2);
  EXPECT_EQ(a->GetArc(1)->From(), a);
  EXPECT_EQ(a->GetArc(1)->To(), two);
  EXPECT_EQ(a->GetArc(1)->GetIndex(), 1); // the clone keeps its index
  EXPECT_EQ(static_cast<CTestArc*>(a->GetArc(1))->Score, 9);
  EXPECT_EQ(a->GetMostArcs(), 1); // merging is not linking
  EXPECT_TRUE(a->HasUserMark());
  EXPECT_EQ(twin.GetArcCount(), 2); // the other vertex keeps its own
}

TEST(GLD, ArcsAppendedDuringThePassAreEvaluatedInIt) {
  // Vertex 0's only arc leads to 1; evaluating 1 appends a clone to 0.
  CScript s;
  s.Arcs[0] = {{1, 5}};
  s.Arcs[1] = {{3, 1}};
  s.Arcs[2] = {{3, 1}};
  s.Finals = {3};
  struct CAppendingVertex : CTestVertex {
    using CTestVertex::CTestVertex;
    CTestVertex* Root = nullptr;
    bool Done = false;
    bool EvaluateArc(CGLDArc& arc) override {
      if (Root != nullptr && !Done) {
        Done = true;
        CTestVertex twin(script_, 0);
        GetGraph()->InsertBefore(&twin, this);
        twin.LinkArc(new CTestArc(1, true), VertexAt(2));
        Root->MergeArcs(twin);
      }
      return CTestVertex::EvaluateArc(arc);
    }
  };
  CScript t = s;
  CGLD h;
  auto* r = new CTestVertex(t, 0);
  h.InsertBefore(r, nullptr);
  auto* one = new CAppendingVertex(t, 1);
  one->Root = r;
  h.InsertBefore(one, nullptr);
  t.Arcs[0].clear();
  r->LinkArc(new CTestArc(5, true), one);
  CGLDVertex::RaiseLevel(*r, CGLDVertex::LEVEL_EVALUATED);
  EXPECT_EQ(r->GetArcCount(), 2);
  EXPECT_EQ(r->GetArc(1)->GetIndex(), 0); // the clone keeps its index
  EXPECT_EQ(t.Log, (std::vector<std::string>{"gen 0", "eval 0>1", "gen 1", "eval 1>3", "gen 3", "update 1>3 0",
                                             "update 0>1 1", "eval 0>2", "gen 2", "eval 2>3", "update 2>3 0",
                                             "update 0>2 1"}));
}

TEST(GLD, MergeWithAFinalVertexMakesTheTargetFinal) {
  CScript s;
  CGLD g;
  auto* a = new CTestVertex(s, 0);
  auto* b = new CTestVertex(s, 1);
  g.InsertBefore(a, nullptr);
  g.InsertBefore(b, nullptr);
  a->LinkArc(new CTestArc(1, true), b);
  a->SetDiscarded(true);
  CTestVertex finalTwin(s, 0);
  g.InsertBefore(&finalTwin, b);
  finalTwin.MakeFinal();
  finalTwin.SetUserMark();
  a->MergeArcs(finalTwin);
  EXPECT_TRUE(a->IsFinal());
  EXPECT_EQ(a->GetArcCount(), 0);
  EXPECT_FALSE(a->IsDiscarded()); // kept only when both were
  EXPECT_TRUE(a->HasUserMark());
  // Merging into a final vertex takes nothing over.
  CTestVertex other(s, 0);
  g.InsertBefore(&other, b);
  other.LinkArc(new CTestArc(1, true), b);
  a->MergeArcs(other);
  EXPECT_EQ(a->GetArcCount(), 0);
}

TEST(GLD, InvariantsRaiseInternalErrors) {
  CScript s;
  CGLD g;
  auto* a = new CTestVertex(s, 0);
  auto* b = new CTestVertex(s, 1);
  g.InsertBefore(a, nullptr);
  g.InsertBefore(b, nullptr);
  CTestVertex outside(s, 2);

  CTestArc loose(1, true);
  ExpectInternalError([&] { outside.LinkArc(&loose, b); }, kSource, 49);
  ExpectInternalError([&] { a->LinkArc(&loose, &outside); }, kSource, 49);

  auto* arc = new CTestArc(1, true);
  a->LinkArc(arc, b);
  a->LinkArc(arc, b); // the same link again changes nothing
  EXPECT_EQ(a->GetArcCount(), 1);
  ExpectInternalError([&] { a->LinkArc(arc, a); }, kSource, 53);
  ExpectInternalError([&] { a->MakeFinal(); }, "LineFrag\\gld", 143);

  b->MakeFinal();
  CTestArc fromFinal(1, true);
  ExpectInternalError([&] { b->LinkArc(&fromFinal, a); }, kSource, 50);

  // A final vertex that gained arcs is caught at evaluation and at merge.
  CGLD h;
  struct CBrokenFinal : CTestVertex {
    using CTestVertex::CTestVertex;
    void GenerateArcs() override {}
    void ForceFinal() { SetFinal(true); }
  };
  auto* broken = new CBrokenFinal(s, 0);
  h.InsertBefore(broken, nullptr);
  auto* end = new CTestVertex(s, 1);
  h.InsertBefore(end, nullptr);
  broken->LinkArc(new CTestArc(1, true), end);
  broken->ForceFinal();
  ExpectInternalError([&] { CGLDVertex::RaiseLevel(*broken, CGLDVertex::LEVEL_EVALUATED); }, kSource, 105);
  CTestVertex twin(s, 0);
  h.InsertBefore(&twin, end);
  twin.LinkArc(new CTestArc(1, true), end);
  ExpectInternalError([&] { broken->MergeArcs(twin); }, kSource, 179);

  ExpectInternalError([&] { g.Start(new CTestVertex(s, 5)); }, kSource, 201);
}

TEST(GLD, ChooseArcMustGiveAnAliveArc) {
  CScript s;
  s.Arcs[0] = {{1, 1, false}};
  s.Choose = [](CTestVertex& v) -> CGLDArc* { return v.Position == 0 ? v.GetArc(0) : nullptr; };
  CGLD g;
  ExpectInternalError([&] { g.Start(new CTestVertex(s, 0)); }, kSource, 131);
}

TEST(GLD, SortKeepsTheFrameworkOrderOfEqualArcs) {
  // Twelve arcs: more than a selection run, so the middle pivot is used.
  CScript s;
  const i32 scores[] = {3, 9, 1, 9, 4, 7, 7, 2, 8, 0, 5, 6};
  for (i32 i = 0; i < 12; ++i) s.Arcs[0].push_back({1, scores[i], false});
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  std::vector<i32> order, indices;
  for (i32 i = 0; i < g.GetFirst()->GetArcCount(); ++i) {
    order.push_back(static_cast<CTestArc*>(g.GetFirst()->GetArc(i))->Score);
    indices.push_back(g.GetFirst()->GetArc(i)->GetIndex());
  }
  EXPECT_EQ(order, (std::vector<i32>{9, 9, 8, 7, 7, 6, 5, 4, 3, 2, 1, 0}));
  // The same sort on the same keys gives the same order of equal arcs.
  std::vector<std::pair<i32, i32>> keyed;
  for (i32 i = 0; i < 12; ++i) keyed.push_back({scores[i], i});
  Corv::QuickSort(keyed.data(), 12, [](const auto& x, const auto& y) { return y.first < x.first; });
  std::vector<i32> want;
  for (const auto& k : keyed) want.push_back(k.second);
  EXPECT_EQ(indices, want);
  EXPECT_EQ(g.GetFirst()->GetMostArcs(), 12);
}

TEST(GLD, LongChainCompletes) {
  // The walk goes as deep as the longest path.
  constexpr i32 kLength = 10000;
  CScript s;
  for (i32 i = 0; i + 1 < kLength; ++i) s.Arcs[i] = {{i + 1, 1}};
  s.Finals = {kLength - 1};
  CGLD g;
  g.Start(new CTestVertex(s, 0));
  EXPECT_TRUE(g.IsComplete());
  g.Prune();
  EXPECT_EQ(g.GetCount(), kLength);
  EXPECT_EQ(static_cast<CTestVertex*>(g.GetFirst())->PathScore, kLength - 1);
}

} // namespace
