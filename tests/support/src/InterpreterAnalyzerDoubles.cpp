/*
 * Implements test element classes for interpreter-driven analysis and the code that wraps their
 * hypotheses, collections and generators into typed values. The leaf class passes itself to shared
 * wrap functions, which compare the object's element class with it before they store the pointer.
 * A CInterpreterDoublesScope registers the class infos and the calculator factory and takes them
 * back on destruction, so code relying on those registrations has to run within its lifetime.
 * MakeReadableLeaf and MakeInterpreterList build elements with a fresh calculator each, which
 * InterpreterCalculatorOf later gets back.
 */
#include "support/InterpreterAnalyzerDoubles.h"

#include "Shared/StructAnalyzer/ElementInstance.h"
#include "corvel/Object.h"

namespace Support {

namespace {

const CTypeDescription* Predefined(int id) { return GetPredefinedTypeDescription(id); }

// The class check of the wraps: the object's element must be of this class.
template <class TObject> void CheckClassOf(const TObject* object, const CElementClass* elementClass) {
  // Null is tested first, so a null object takes the error branch instead of being dereferenced.
  // Classes are compared by address: a second CReadableLeafClass object counts as a different
  // class.
  if (!object || object->GetInstance()->GetElement()->GetElementClass() != elementClass)
    CORV_INTERNAL_ERROR("InterpreterAnalyzerDoubles", 20);
}

// Supplies the hypotheses an AND starts from, both built for the generator's own instance. They
// differ only in the null mark that MakeNull sets.
class CTestAndGenerator : public CCompoundGenerator {
public:
  using CCompoundGenerator::CCompoundGenerator;
  CHypothesis* CreateNullHypothesis() override { return CTestAndHypothesis::MakeNull(GetInstance()); }
  CHypothesis* CreateRootHypothesis() override { return new CTestAndHypothesis(GetInstance()); }
};

Corv::IObject* CreateInterpreterCalculator() { return new CInterpreterRelationsCalculator; }

} // namespace

// Field 0, the score, is the only one that can be read, and only into a value typed as
// PTD_CQuality. The last line relies on ThrowInvalidByteCode not returning, since score may be
// null there.
void CReadableHypothesis::GetField(int k, CTypifiedObjectBase* result) {
  auto* score = AsTypified<PTD_CQuality>(result);
  if (k != 0 || !score) ThrowInvalidByteCode();
  score->Value = Score;
}

CSerializableClassInfoInstance<CReadableLeafClass> CReadableLeafClass::ClassInfo{u"TestReadableLeaf"};

// A negative id becomes a huge std::size_t and so fails the range test like an id past the end.
// With Scores {0.5, 0.8}, id 1 scores 0.8, while ids 2 and -1 score 1.0.
CHypothesis* CReadableLeafClass::MakeHypothesis(CElementInstance* instance, int id, double quality) const {
  const double score = static_cast<std::size_t>(id) < Scores.size() ? Scores[static_cast<std::size_t>(id)] : 1.0;
  return new CReadableHypothesis(instance, id, quality, score);
}

// The types reported here have to match the PTD_ constants that the wrap functions pass to
// WrapPointer. A hypothesis is therefore described as a CExtendableBase pointer, not as a
// CHypothesis one.
const CTypeDescription* CReadableLeafClass::GetGeneratorType() const { return Predefined(PTD_P_CHypothesisGenerator); }
const CTypeDescription* CReadableLeafClass::GetHypothesisType() const { return Predefined(PTD_P_CExtendableBase); }
const CTypeDescription* CReadableLeafClass::GetCollectionType() const {
  return Predefined(PTD_P_CHypothesesCollection);
}
void CReadableLeafClass::WrapHypothesis(CHypothesis* h, CTypifiedObjectBase* value) const {
  // The cast also gives null for a null hypothesis, so that case fails the kind check as well.
  WrapTestHypothesis(h, dynamic_cast<CReadableHypothesis*>(h) != nullptr, this, value);
}
void CReadableLeafClass::WrapCollection(CHypothesesCollection* collection, CTypifiedObjectBase* value) const {
  WrapTestCollection(collection, this, value);
}
void CReadableLeafClass::WrapGenerator(CHypothesisGenerator* generator, CTypifiedObjectBase* value) const {
  WrapTestGenerator(generator, this, value);
}

// Shared by several element classes, so the caller tests the C++ type of the hypothesis and passes
// the outcome in ofKind; only the element class is compared here.
void WrapTestHypothesis(CHypothesis* h, bool ofKind, const CElementClass* elementClass, CTypifiedObjectBase* value) {
  if (!ofKind) CORV_INTERNAL_ERROR("InterpreterAnalyzerDoubles", 39);
  CheckClassOf(h, elementClass);
  // The pointer is converted to the very type the description names, because a base subobject may
  // lie at another address than the hypothesis itself.
  WrapPointer<CExtendableBase, PTD_P_CExtendableBase>(dynamic_cast<CExtendableBase*>(h), value);
}

void WrapTestCollection(CHypothesesCollection* collection, const CElementClass* elementClass,
                        CTypifiedObjectBase* value) {
  // A collection gives its element directly and not through an instance, so CheckClassOf does not
  // fit and the same test is spelled out.
  if (!collection || collection->GetElement()->GetElementClass() != elementClass)
    CORV_INTERNAL_ERROR("InterpreterAnalyzerDoubles", 32);
  WrapPointer<CHypothesesCollection, PTD_P_CHypothesesCollection>(collection, value);
}

void WrapTestGenerator(CHypothesisGenerator* generator, const CElementClass* elementClass,
                       CTypifiedObjectBase* value) {
  CheckClassOf(generator, elementClass);
  WrapPointer<CHypothesisGenerator, PTD_P_CHypothesisGenerator>(generator, value);
}

CTestAndHypothesis* CTestAndHypothesis::MakeNull(CElementInstance* instance) {
  auto* h = new CTestAndHypothesis(instance);
  h->SetNull(true);
  return h;
}

CSerializableClassInfoInstance<CTestAndClass> CTestAndClass::ClassInfo{u"TestInterpreterAnd"};

CHypothesisGenerator* CTestAndClass::CreateGenerator(CElementInstance* instance) {
  return new CTestAndGenerator(instance);
}

CSerializableClassInfoInstance<CTestOrClass> CTestOrClass::ClassInfo{u"TestInterpreterOr"};

CHypothesisGenerator* CTestOrClass::CreateGenerator(CElementInstance* instance) {
  return new CTestOrGenerator(instance);
}

// Returns the pointer that RegisterHypothesis hands back; the static_cast holds only while that is
// a COrHypothesis.
COrHypothesis* CTestOrGenerator::CreateAlternativeHypothesis(CHypothesis* alternative) {
  return static_cast<COrHypothesis*>(
      GetInstance()->RegisterHypothesis(new CInterpreterOrHypothesis(GetInstance(), alternative)));
}

CInterpreterDoublesScope::CInterpreterDoublesScope() {
  CReadableLeafClass::ClassInfo.Register();
  CTestAndClass::ClassInfo.Register();
  CTestOrClass::ClassInfo.Register();
  Corv::RegisterCreateObjectFunction(CreateInterpreterCalculator, typeid(CInterpreterRelationsCalculator),
                                     "Test.InterpreterCalculator");
}

// Undoes the constructor's registrations in reverse order, using the same calculator name.
CInterpreterDoublesScope::~CInterpreterDoublesScope() {
  Corv::UnregisterCreateObjectFunction("Test.InterpreterCalculator");
  CTestOrClass::ClassInfo.Unregister();
  CTestAndClass::ClassInfo.Unregister();
  CReadableLeafClass::ClassInfo.Unregister();
}

Corv::CPtr<CElement> MakeReadableLeaf(const char16_t* name, std::vector<double> script, std::vector<double> scores) {
  return MakeElement(name, new CReadableLeafClass(std::move(script), std::move(scores)),
                     new CInterpreterRelationsCalculator);
}

Corv::CPtr<CElement> MakeInterpreterList(const char16_t* name, CInterpreterListElementClass* list,
                                         std::vector<Corv::CPtr<CElement>> children) {
  // The children vector keeps its references until the function returns, so each child is alive
  // while the list takes it in.
  for (auto& child : children) list->AddElement(child.get());
  return MakeElement(name, list, new CInterpreterRelationsCalculator);
}

// Works only for an element whose calculator is of the interpreter kind, as the two Make functions
// set it; another kind or a null one takes the error branch. The reference does not keep the
// calculator alive.
CInterpreterRelationsCalculator& InterpreterCalculatorOf(CElement& element) {
  auto* calculator = dynamic_cast<CInterpreterRelationsCalculator*>(element.GetRelationsCalculator());
  if (!calculator) CORV_INTERNAL_ERROR("InterpreterAnalyzerDoubles", 150);
  return *calculator;
}

} // namespace Support
