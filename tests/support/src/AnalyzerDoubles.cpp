#include "support/AnalyzerDoubles.h"

#include "Shared/StructAnalyzer/StructAnalyzerRegistration.h"
#include "corvel/Object.h"

#include <algorithm>

namespace Support {

namespace {

// Yields the class' script in order, then finishes.
class CScriptedLeafGenerator : public CHypothesisGenerator {
public:
  CScriptedLeafGenerator(CElementInstance* instance, const CScriptedLeafClass& leaf)
      : CHypothesisGenerator(instance), leaf_(leaf) {
    ++leaf_.Calls.Generators;
  }
  bool UsesSharedNullHypothesis() const override { return leaf_.SharedNull; }
  CHypothesis* CreateNullHypothesis() override { return new CScriptedHypothesis(GetInstance()); }
  CQuality GetNextHypothesisQuality() override {
    return next_ < leaf_.Script.size() ? CQuality(leaf_.Script[next_]) : CQuality(WORST_QUALITY);
  }
  CQuality GetMaxQuality() override {
    double best = WORST_QUALITY;
    for (std::size_t i = next_; i < leaf_.Script.size(); ++i) best = std::max(best, leaf_.Script[i]);
    return best;
  }
  CHypothesis* GenerateHypothesis() override {
    if (next_ >= leaf_.Script.size()) {
      CleanUp();
      return nullptr;
    }
    const int id = static_cast<int>(next_);
    CHypothesis* h = leaf_.MakeHypothesis(GetInstance(), id, leaf_.Script[next_++]);
    h = GetInstance()->RegisterHypothesis(h);
    h->CalculateQuality();
    return h;
  }
  void StartGeneration() override { ++leaf_.Calls.Starts; }
  void DoCleanUp() override { ++leaf_.Calls.CleanUps; }

private:
  const CScriptedLeafClass& leaf_;
  std::size_t next_ = 0;
};

Corv::IObject* CreateFixedCalculator() { return new CFixedCalculator; }

} // namespace

void CFixedCalculator::Serialize(Corv::CArchive& archive) {
  archive.Serialize(Quality);
  archive.Serialize(Relations);
  archive.Serialize(CheckAnswer);
}

CQuality CFixedCalculator::CalculateRelationsQuality(CHypothesis*) {
  ++RelationsCalls;
  return Relations;
}

CQuality CFixedCalculator::CalculateQuality(CHypothesis*) {
  ++QualityCalls;
  return Quality;
}

void CFixedCalculator::SetupGenerator(CHypothesisGenerator* generator) {
  ++SetupCalls;
  if (OnSetup) OnSetup(generator);
}

int CFixedCalculator::CheckSubHypothesis(CHypothesis*, CSearchTreeNode*) {
  ++CheckCalls;
  return CheckAnswer;
}

bool CScriptedExtension::IsEqual(const CHypothesisExtension& other) const {
  auto* scripted = dynamic_cast<const CScriptedExtension*>(&other);
  return scripted && scripted->Id == Id;
}

CScriptedHypothesis::CScriptedHypothesis(CElementInstance* instance, int id, double quality)
    : CHypothesis(instance), extension_(id) {
  SetNull(false);
  MultiplyQuality(quality);
}

CScriptedHypothesis::CScriptedHypothesis(CElementInstance* instance) : CHypothesis(instance), extension_(-1) {}

CSerializableClassInfoInstance<CScriptedLeafClass> CScriptedLeafClass::ClassInfo{u"TestLeaf"};

void CScriptedLeafClass::Serialize(Corv::CArchive& archive) {
  Corv::i32 count = static_cast<Corv::i32>(Script.size());
  archive.SerializeCount(count, sizeof(double));
  Script.resize(static_cast<std::size_t>(count));
  for (double& q : Script) archive.Serialize(q);
}

CHypothesis* CScriptedLeafClass::MakeHypothesis(CElementInstance* instance, int id, double quality) const {
  return new CScriptedHypothesis(instance, id, quality);
}

CHypothesisGenerator* CScriptedLeafClass::CreateGenerator(CElementInstance* instance) {
  return new CScriptedLeafGenerator(instance, *this);
}

CTestCompoundHypothesis* CTestCompoundHypothesis::MakeNull(CElementInstance* instance) {
  auto* h = new CTestCompoundHypothesis(instance);
  h->SetNull(true);
  return h;
}

CSerializableClassInfoInstance<CTestListClass> CTestListClass::ClassInfo{u"TestList"};

CElementInstance* CTestListClass::GetNextSubInstance(const CCompoundHypothesis* h) const {
  CHypothesis* newest = h->GetLastSubHypothesis();
  if (!newest) return h->GetInstance()->GetFirstChild();
  return newest->GetInstance()->GetNextSibling();
}

CAnalyzerDoublesScope::CAnalyzerDoublesScope() {
  RegisterStructAnalyzer();
  CScriptedLeafClass::ClassInfo.Register();
  CTestListClass::ClassInfo.Register();
  Corv::RegisterCreateObjectFunction(CreateFixedCalculator, typeid(CFixedCalculator), "Test.FixedCalculator");
}

CAnalyzerDoublesScope::~CAnalyzerDoublesScope() {
  Corv::UnregisterCreateObjectFunction("Test.FixedCalculator");
  CTestListClass::ClassInfo.Unregister();
  CScriptedLeafClass::ClassInfo.Unregister();
  UnregisterStructAnalyzer();
}

Corv::CPtr<CElement> MakeElement(const char16_t* name, CElementClass* elementClass,
                                 CRelationsCalculator* calculator) {
  Corv::CPtr<CElement> element(new CElement);
  element->SetCodeReference(name);
  element->SetElementClass(elementClass);
  element->SetRelationsCalculator(calculator);
  element->ResetQualityBounds();
  return element;
}

Corv::CPtr<CElement> MakeLeaf(const char16_t* name, std::vector<double> script, double relations, bool optional) {
  auto* calculator = new CFixedCalculator(BEST_QUALITY, relations);
  if (optional) calculator->OnSetup = [](CHypothesisGenerator* g) { g->SetCanCreateNullHypothesis(true); };
  return MakeElement(name, new CScriptedLeafClass(std::move(script)), calculator);
}

Corv::CPtr<CElement> MakeSequence(const char16_t* name, std::vector<Corv::CPtr<CElement>> children) {
  auto* list = new CTestListClass(CListElementClass::And);
  for (auto& child : children) list->AddElement(child.get());
  return MakeElement(name, list, new CFixedCalculator);
}

std::vector<CHypothesis*> DrainGenerator(CHypothesisGenerator& generator, int maxSteps) {
  std::vector<CHypothesis*> found;
  for (int step = 0; step < maxSteps && !generator.IsFinished(); ++step)
    if (CHypothesis* h = generator.GenerateNext()) found.push_back(h);
  return found;
}

} // namespace Support
