/*
 * Runs a best-first search over partial sequences, where a node holds a sequence and a child node
 * extends its parent's by one sub-hypothesis. StartGeneration queues the root made by Initialize,
 * so Initialize has to run first. Each GenerateHypothesis call then pops one node and either
 * returns its finished sequence or expands it, queuing the child ahead of the node itself. Ranking
 * uses two figures computed here: an estimate of the next extension, and a bound on what the
 * remaining elements can still contribute. The root owns the node tree, while the element instance
 * owns the hypotheses the nodes point to.
 */
#include "Shared/StructAnalyzer/CompoundGenerator.h"

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/CompoundHypothesis.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/ListElementClass.h"

#include <algorithm>

namespace {
const char* const kSource = "CompoundGenerator";
}

CCompoundGenerator::CCompoundGenerator(CElementInstance* instance)
    : CHypothesisGenerator(instance), queue_(WORST_QUALITY) {}

CCompoundGenerator::~CCompoundGenerator() = default;

// Hands h to the instance and goes on with the pointer that comes back, since registration may
// substitute an equal hypothesis. The line argument only tells the callers apart in the error.
CCompoundHypothesis* CCompoundGenerator::Register(CHypothesis* h, int line) {
  auto* compound = dynamic_cast<CCompoundHypothesis*>(GetInstance()->RegisterHypothesis(h));
  if (!compound) CORV_INTERNAL_ERROR(kSource, line);
  return compound;
}

void CCompoundGenerator::Initialize() {
  CCompoundHypothesis* root = Register(CreateRootHypothesis(), 60);
  root_ = std::make_unique<CSearchTreeNode>(root);
  // With no child instances the empty sequence is already the whole result, so the first
  // GenerateHypothesis call returns it instead of expanding it.
  root_->SetComplete(GetInstance()->GetFirstChild() == nullptr);
  CHypothesisGenerator::Initialize();
}

void CCompoundGenerator::DoCleanUp() {
  // The nodes are closed but stay allocated until root_ goes. The test covers a clean-up before
  // Initialize has made a root.
  if (root_) root_->CloseSubtree();
}

CQuality CCompoundGenerator::GetMaxQuality() {
  if (!queue_.HasLiveEntries()) return WORST_QUALITY;
  auto* best = static_cast<CSearchTreeNode*>(queue_.GetTop());
  if (!best) CORV_INTERNAL_ERROR(kSource, 122);
  return GetNodeMaxQuality(best);
}

// Before the sub-generator exists the answer is false, because only that generator knows whether a
// null hypothesis is possible.
bool CCompoundGenerator::CanSkipNextElement(CSearchTreeNode* node) {
  CHypothesisGenerator* sub = node->GetSubGenerator();
  return sub && sub->CanCreateNullHypothesis();
}

void CCompoundGenerator::OnSubGeneratorCreated(CHypothesisGenerator*, CSearchTreeNode*) {}

bool CCompoundGenerator::IsComplete(CSearchTreeNode* node) {
  // The root is never complete by this test; a sequence with no elements is marked complete in
  // Initialize instead.
  if (node == root_.get()) return false;
  CCompoundHypothesis* partial = node->GetPartialHypothesis();
  auto* list = dynamic_cast<CListElementClass*>(partial->GetInstance()->GetElement()->GetElementClass());
  if (!list) CORV_INTERNAL_ERROR(kSource, 140);
  return list->GetNextSubInstance(partial) == nullptr;
}

CQuality CCompoundGenerator::EstimateNodeQuality(CSearchTreeNode* node) {
  if (node->IsComplete()) CORV_INTERNAL_ERROR(kSource, 205);
  if (node->IsClosed()) return WORST_QUALITY;
  const double q = node->GetPartialHypothesis()->GetQuality();
  CHypothesisGenerator* sub = node->GetSubGenerator();
  if (q == WORST_QUALITY || !sub) return q;
  double n = sub->GetNextQuality();
  for (CHypothesis* candidate : node->GetPendingCandidates()) {
    if (n >= BEST_QUALITY) break;
    n = std::max<double>(n, candidate->GetQuality());
  }
  if (CanSkipNextElement(node)) n = std::max<double>(n, sub->GetNullHypothesisQuality());
  return q * n;
}

// Bounds the factor that the elements still to come can contribute; the partial quality itself is
// not included. The next element gives its relation bound times the tightest quality bound known
// for it, and each later sibling gives both of its bounds. If the next element gives 0.9 and one
// later sibling has bounds 0.9 and 0.8, the result is 0.9 * 0.72 = 0.648.
CQuality CCompoundGenerator::GetNodeMaxQuality(CSearchTreeNode* node) {
  if (node->IsComplete()) return BEST_QUALITY;
  if (node->IsClosed()) return WORST_QUALITY;
  CElementInstance* next = node->GetNextSubInstance();
  const CElement* e = next->GetElement();
  CHypothesisGenerator* sub = node->GetSubGenerator();
  double b;
  if (!sub)
    b = e->GetMaxRelationQuality() * e->GetMaxQuality();
  else if (sub->IsFinished() || CanSkipNextElement(node) || !node->GetPendingCandidates().IsEmpty())
    b = e->GetMaxRelationQuality();
  else
    b = e->GetMaxRelationQuality() * sub->GetQualityUpperBound();
  if (b != WORST_QUALITY)
    for (CElementInstance* later = next->GetNextSibling(); later; later = later->GetNextSibling())
      b *= later->GetElement()->GetMaxRelationQuality() * later->GetElement()->GetMaxQuality();
  return b;
}

void CCompoundGenerator::AddSearchNode(CSearchTreeNode* node) {
  if (!node) CORV_INTERNAL_ERROR(kSource, 176);
  if (node->IsClosed()) CORV_INTERNAL_ERROR(kSource, 177);
  void* evicted = nullptr;
  if (node->IsComplete())
    queue_.Add(node, evicted, true, node->GetPartialHypothesis()->GetQuality(), GetNodeMaxQuality(node));
  else
    queue_.Add(node, evicted, false, EstimateNodeQuality(node), GetNodeMaxQuality(node));
  if (evicted) {
    node->Close();
    dropped_.Add(node);
  }
}

// Performs one step of the search. Null means either that the queue has run dry, after CleanUp, or
// just that this step completed no sequence, so a null alone does not end the generation.
CHypothesis* CCompoundGenerator::GenerateHypothesis() {
  if (!queue_.HasLiveEntries()) {
    CleanUp();
    return nullptr;
  }
  auto* node = static_cast<CSearchTreeNode*>(queue_.PopBest());
  if (node->IsComplete()) {
    node->Close();
    return node->GetPartialHypothesis();
  }
  if (CSearchTreeNode* child = ExpandNode(node)) AddSearchNode(child);
  node->SetComplete(IsComplete(node));
  if (node->IsComplete()) {
    node->Close();
    return node->GetPartialHypothesis();
  }
  // ExpandNode may have closed the node, and AddSearchNode treats a closed node as an internal
  // error.
  if (node->IsClosed()) return nullptr;
  AddSearchNode(node);
  return nullptr;
}

CSearchTreeNode* CCompoundGenerator::ExpandNode(CSearchTreeNode* node) {
  if (node->GetClosedField() < 0) CORV_INTERNAL_ERROR(kSource, 298);
  if (node->IsClosed()) return nullptr;
  CHypothesisGenerator* subGenerator = node->GetSubGenerator();
  if (subGenerator && subGenerator->IsFinished()) {
    // An exhausted sub-generator leaves at most the skip child to make, so the node is closed
    // first and GenerateHypothesis will not queue it again.
    node->Close();
    if (!CanSkipNextElement(node)) return nullptr;
    CHypothesis* skip = node->GetNextSubInstance()->MakeNullHypothesis(subGenerator);
    CSearchTreeNode* child = CreateChildNode(node, skip);
    child->SetComplete(IsComplete(child));
    return child;
  }
  CHypothesis* sub = GetNextSubHypothesis(node);
  if (!sub) return nullptr;
  CSearchTreeNode* child = CreateChildNode(node, sub);
  child->SetComplete(IsComplete(child));
  CSearchTreeNode* worst = node->GetWorstChild();
  // While no worst child is set, every child is kept. Afterwards a new child has to be strictly
  // better than the worst one; a tie is closed at once.
  if (!worst || child->GetPartialHypothesis()->GetQuality() > worst->GetPartialHypothesis()->GetQuality()) {
    UpdateWorstChild(node);
    return child;
  }
  child->Close();
  return nullptr;
}

// Draws at most one new sub-hypothesis, then offers the pending candidates to the calculator,
// newest first. Answer 0 takes a candidate out and returns it, answer 1 discards it, and with
// other answers it stays pending for a later call.
CHypothesis* CCompoundGenerator::GetNextSubHypothesis(CSearchTreeNode* node) {
  CAnalyzerContext& context = *GetInstance()->GetContext();
  CElementInstance* next = node->GetNextSubInstance();
  if (!node->GetSubGenerator()) {
    // The scope puts the partial sequence on the context's stacks, so that programs run while the
    // generator is set up can see the elements chosen so far.
    CAnalyzerContext::CWorkingScope scope(context, this, node->GetPartialHypothesis());
    node->SetSubGenerator(next->CreateGenerator());
    OnSubGeneratorCreated(node->GetSubGenerator(), node);
  }
  CHypothesisGenerator* subGenerator = node->GetSubGenerator();
  if (subGenerator->IsFinished()) return nullptr;
  CAnalyzerContext::CWorkingScope scope(context, this, node->GetPartialHypothesis());
  // A null here does not end the call, because a candidate kept from an earlier step may be
  // accepted now.
  if (CHypothesis* h = subGenerator->GenerateNext()) node->GetPendingCandidates().Add(h);
  CRelationsCalculator& calculator = next->GetElement()->RequireRelationsCalculator();
  auto& pending = node->GetPendingCandidates();
  for (int i = pending.GetSize() - 1; i >= 0; --i) {
    CHypothesis* candidate = pending[i];
    const int answer = calculator.CheckSubHypothesis(candidate, node);
    if (answer == 0 || answer == 1) {
      // Shifting the tail down keeps the rest in order of arrival, and walking backwards means the
      // shift skips no unvisited entry.
      for (int j = i; j + 1 < pending.GetSize(); ++j) pending[j] = pending[j + 1];
      pending.SetSize(pending.GetSize() - 1);
      if (answer == 0) return candidate;
    }
  }
  return nullptr;
}

CSearchTreeNode* CCompoundGenerator::CreateChildNode(CSearchTreeNode* parent, CHypothesis* sub) {
  if (!sub) CORV_INTERNAL_ERROR(kSource, 365);
  // The clone is held here until registration because AddSubHypothesis runs relation programs that
  // may throw. The scope is declared after it and is therefore popped before the clone could be
  // deleted.
  std::unique_ptr<CCompoundHypothesis> clone(parent->GetPartialHypothesis()->Clone());
  CAnalyzerContext::CWorkingScope scope(*GetInstance()->GetContext(), this, clone.get());
  clone->AddSubHypothesis(sub);
  CCompoundHypothesis* registered = Register(clone.release(), 372);
  auto* node = new CSearchTreeNode(registered);
  parent->AppendChild(node);
  return node;
}

// Keeps the worst child as the threshold for new ones once the sub-generator's count reaches its
// children limit. With children 0.3, 0.5 and 0.7 and a limit of 3, the worst is 0.3; a new child
// of 0.6 closes it and makes 0.5 the worst, so a later 0.4 is refused.
void CCompoundGenerator::UpdateWorstChild(CSearchTreeNode* node) {
  auto quality = [](const CSearchTreeNode* n) { return n->GetPartialHypothesis()->GetQuality().value; };
  CSearchTreeNode* worst = node->GetWorstChild();
  if (!worst) {
    if (node->GetSubGenerator()->GetGeneratedCount() >= node->GetSubGenerator()->GetMaxChildrenCount())
      for (CSearchTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        if (!worst || quality(child) < quality(worst)) worst = child;
  } else {
    CSearchTreeNode* closed = worst;
    closed->Close();
    worst = nullptr;
    // Children below the one just closed were pruned earlier, so the quality test keeps them from
    // being chosen again.
    for (CSearchTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
      if (child != closed && quality(child) >= quality(closed) && (!worst || quality(child) < quality(worst)))
        worst = child;
  }
  node->SetWorstChild(worst);
  // When even the worst kept child matches the estimate for further ones, drawing more is
  // pointless and the node leaves the search.
  if (worst && quality(worst) >= EstimateNodeQuality(node)) node->Close();
}
