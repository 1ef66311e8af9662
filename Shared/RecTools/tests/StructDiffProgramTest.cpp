// Diff programs run through separating planes: the variables a program
// sees, the features and decisions it writes through a compiled-functions
// table bound by key, and the errors that leave with the pattern pair.
#include "Shared/RecTools/StructPatternSet.h"

#include "tools/patterns/CombinePatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "Shared/Interpreter/ProgramState.h"
#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"
#include "Shared/RecTools/Calligraph/RelationsLog.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/DiffFeaturesVector.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructFirstLevelResult.h"

#include "support/AnalyzerDoubles.h"
#include "support/CodeAssembler.h"
#include "support/CombineFixtures.h"
#include "support/InterpreterAnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/StructDiffFixtures.h"
#include "support/VectorFixtures.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Registered during static initialisation, before the tests run, and owned by the test framework
// from then on. The variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new Support::CInterpreterEnvironment);

using namespace PatternTools;

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(2);
// Initialised after kCodes in the same source file, so the codes are already there to read.
const TGraphemeCode a = kCodes[0], b = kCodes[1];
constexpr Corv::u16 ANY = CPatternId::AllVariants;
constexpr Corv::u32 kTestKey = 0x24D1FF;

// What the test function saw and what it does.
struct CRecorder {
  // Selects what the next run of RecordingFunction does: add two features, add one defined and one
  // undefined feature, prefer a side, or throw.
  enum Mode { Features, Undefined, First, Second, Fail } mode = Features;
  std::vector<int> types;
  std::vector<const void*> hypotheses;
  std::vector<Corv::i32> styles;
};
// The handler receives only the state and the result, so tests talk to it through this global. The
// mode survives from test to test and must be set before each Decide.
CRecorder recorder;

// Stands in for a compiled diff program: it notes the variables it was given and then acts by
// recorder.mode. The lists are cleared first, so they describe the latest call only.
void RecordingFunction(CProgramState& state, CTypifiedObjectBase* result) {
  recorder.types.clear();
  recorder.hypotheses.clear();
  recorder.styles.clear();
  for (int k = 0; k < state.Variables.GetCount(); ++k) {
    CTypifiedObjectBase& v = state.Variables.GetVariable(k);
    recorder.types.push_back(v.GetTypeInterpreter()->GetTypeId());
    // The type id is checked before the cast, since static_cast itself would not notice a variable
    // of another type.
    if (recorder.types.back() == PTD_P_CCalligraphCompoundHypothesis)
      recorder.hypotheses.push_back(static_cast<CTypifiedObject<PTD_P_CCalligraphCompoundHypothesis>&>(v).Value);
    if (recorder.types.back() == PTD_P_CGraphemeStyleInfo)
      recorder.styles.push_back(static_cast<CTypifiedObject<PTD_P_CGraphemeStyleInfo>&>(v).Value->StyleIndex);
  }
  // Relies on the features being the third variable, after the image tools and the decision. The
  // order is checked in TheProgramSeesItsVariablesInOrder.
  CDiffFeatures& features = *static_cast<CTypifiedObject<PTD_P_CDiffFeatures>&>(state.Variables.GetVariable(2)).Value;
  // Appended before the switch, so the text is logged even when the program fixes the decision or
  // throws.
  AppendRelationsLog(u"relations;");
  switch (recorder.mode) {
  case CRecorder::Features:
    features.AddFeature(1024);
    features.AddFeature(512);
    break;
  case CRecorder::Undefined:
    features.AddFeature(1024);
    features.AddUndefinedFeature();
    break;
  case CRecorder::First: features.PreferFirst(); break;
  case CRecorder::Second: features.PreferSecond(); break;
  case CRecorder::Fail: ThrowInterpreterError(Corv::CUnicodeString(u"сбой")); break;
  }
  // Not reached in Fail mode, where the throw leaves the result unassigned.
  result->Assign(CTypifiedObject<PTD_FakeLogic>(true));
}

const TInstructionHandler kTable[] = {&RecordingFunction};

class StructDiffProgram : public ::testing::Test, protected Support::CStructDiffSetup {
protected:
  StructDiffProgram() : CStructDiffSetup(a, b, kTable, kTestKey, 24) {
    // The first alternative matched a's variant 1.
    result.Pattern = &structCode->GetPattern(1);
    // The hypothesis and the result are members of the fixture, and first refers to them by
    // pointer. Copies of first therefore share the same result.
    result.Hypothesis = &hypothesis;
    first = CRecVariant(a, 0, CRecVariant::RVF_Struct);
    first.StructPattern = 1;
    first.StructResult = &result;
    // No struct flag and no result, so b takes part without a matched hypothesis.
    second = CRecVariant(b, 0, 0);
  }
  const CSeparatingPlane& Plane(Corv::u16 variant) const {
    const CStructDiffPattern* pattern = set->FindDiffPattern(CPatternId(a, variant), CPatternId(b, 0));
    EXPECT_NE(pattern, nullptr);
    return *pattern->GetPlane(CPatternId(a, variant), CPatternId(b, 0), 0);
  }
  // Builds new features for each call, so nothing added by an earlier run is counted again. A
  // positive return favours the first alternative, a negative one the second.
  Corv::i32 Decide(Corv::u16 variant, CFixedNumber& confidence, Corv::CUnicodeString* log = nullptr) {
    CDiffFeatures features(first, second, *holder, container, nullptr, false);
    return Plane(variant).Decide(features, confidence, *tools, log);
  }

  // Declared before result, and so destroyed after it, because result points here.
  Support::CTestCompoundHypothesis hypothesis{nullptr};
  CStructFirstLevelResult result;
  CRecVariant first, second;
};

TEST_F(StructDiffProgram, TheProgramSeesItsVariablesInOrder) {
  recorder.mode = CRecorder::Features;
  CFixedNumber confidence;
  // s = 1024 + 512 over 20 weights: t = 4 / sqrt(20) x 1536.
  EXPECT_EQ(Decide(1, confidence), static_cast<Corv::i32>(std::ceil(4.0 / std::sqrt(20.0) * 1536.0)));
  EXPECT_EQ(confidence.Raw(), 10240);
  // Three fixed variables come first, then a hypothesis for each struct pattern (two of a, one of
  // b), then one style for each side: 3 + 3 + 2 = 8.
  const std::vector<int> expected = {PTD_P_CImageTools,
                                     PTD_P_CDiffDecision,
                                     PTD_P_CDiffFeatures,
                                     PTD_P_CCalligraphCompoundHypothesis,
                                     PTD_P_CCalligraphCompoundHypothesis,
                                     PTD_P_CCalligraphCompoundHypothesis,
                                     PTD_P_CGraphemeStyleInfo,
                                     PTD_P_CGraphemeStyleInfo};
  EXPECT_EQ(recorder.types, expected);
  // One per struct pattern of a, then of b; only the matched one defined.
  const void* null = CCompoundHypothesis::GetNullHypothesis();
  // The match was with a's pattern 1, hence the middle place. The cast to the base class comes
  // before the conversion to void, so the addresses compared are those of the same subobject.
  EXPECT_EQ(recorder.hypotheses, (std::vector<const void*>{null, static_cast<const CCompoundHypothesis*>(&hypothesis), null}));
  // The plane's keys: a variant 1 (style 2), b without a list (no style).
  EXPECT_EQ(recorder.styles, (std::vector<Corv::i32>{2, -1}));
}

TEST_F(StructDiffProgram, FixedDecisionsUndefinedFeaturesAndErrors) {
  CFixedNumber confidence;
  recorder.mode = CRecorder::First;
  // Preferring a side gives a fixed value instead of a weighted sum, and the two sides mirror each
  // other as 80 and -80.
  EXPECT_EQ(Decide(0, confidence), 80);
  recorder.mode = CRecorder::Second;
  EXPECT_EQ(Decide(0, confidence), -80);
  EXPECT_EQ(confidence.Raw(), 10240);
  // The undefined feature takes its neutral value 0.5: s = 1024 + 512.
  recorder.mode = CRecorder::Undefined;
  // The neutral 0.5 counts as 512, so the result is the same 1374 as with two defined features.
  EXPECT_EQ(Decide(0, confidence), static_cast<Corv::i32>(std::ceil(4.0 / std::sqrt(20.0) * 1536.0)));
  recorder.mode = CRecorder::Fail;
  try {
    Decide(0, confidence);
    // Reached only if the program's error was swallowed on its way out of Decide.
    ADD_FAILURE() << "no error";
  } catch (CCalligraphInterpreterError* e) {
    // Variant 0 was asked for, but the error carries the ids of the diff code that ran, which
    // covers all variants of both codes.
    EXPECT_EQ(e->FirstId, CPatternId(a, ANY));
    EXPECT_EQ(e->SecondId, CPatternId(b, ANY));
    EXPECT_EQ(e->Message, Corv::CUnicodeString(u"сбой"));
    // The error is thrown as a pointer, so whoever catches it must dispose of it, after the last
    // use of its fields.
    e->Delete();
  }
}

TEST_F(StructDiffProgram, TheRelationsLogGoesToTheLogText) {
  recorder.mode = CRecorder::First;
  CFixedNumber confidence;
  Corv::CUnicodeString log = u"log:";
  SetRelationsLogOn(true);
  // Text left over from earlier must not reach the caller: the expected log has only what the
  // program itself wrote, appended to the caller's "log:".
  AppendRelationsLog(u"stale;");
  Decide(0, confidence, &log);
  // The switch and the buffer are shared by the whole process. Both are reset here so that later
  // runs of RecordingFunction do not inherit them.
  SetRelationsLogOn(false);
  EXPECT_EQ(log, Corv::CUnicodeString(u"log:relations;"));
  ClearRelationsLog();
}

TEST_F(StructDiffProgram, ImageToolsBeforeTheStrokeAnalysis) {
  EXPECT_EQ(&tools->GetImagesHolder(), holder.get());
  EXPECT_EQ(tools->GetAdditionalPatterns(), nullptr);
  // The limits start at the extremes of a 16-bit value, the upper pair at the minimum and the
  // lower pair at the maximum.
  EXPECT_EQ(std::vector<Corv::i16>({tools->RangeMinimum, tools->UpperBaseline, tools->RangeMaximum,
                                    tools->LowerBaseline}),
            std::vector<Corv::i16>({-32768, -32768, 32767, 32767}));
  // Asking for checkmark tools before SetCheckmarkTools has supplied them is an internal error,
  // not a null result.
  Support::ExpectInternalError([&] { tools->GetCheckmarkTools(); }, "RecTools\\ImageTools", 200);
  // The first alternative's hypothesis through the installed accessor.
  const CStructuralHypothesis h = GetStructuralHypothesis(first);
  EXPECT_EQ(h.Hypothesis, &hypothesis);
  EXPECT_EQ(h.Quality.value, hypothesis.GetQuality().value);
  // An alternative without a struct result yields a null hypothesis instead of an error.
  EXPECT_EQ(GetStructuralHypothesis(second).Hypothesis, nullptr);
}

TEST_F(StructDiffProgram, CheckmarkCodesSeeTheToolsAndTheirAlternatives) {
  CStructDescription checkmarkDescriptions[2];
  for (auto& d : checkmarkDescriptions) d.SetRootElement(Support::MakeLeaf(u"leaf", {0.5}).get());
  CCompiledProgram checkmarkProgram;
  CStructCodeFile spt;
  spt.Patterns = {{CPatternId(a, 0), 0, &checkmarkDescriptions[0]}, {CPatternId(b, 0), 0, &checkmarkDescriptions[1]}};
  spt.DiffCodes = {{&checkmarkProgram, CPatternId(a, ANY), CPatternId(b, ANY), 0}};
  std::unique_ptr<CPatterns> code(
      Support::CreatePatternsFromBytes(WriteStructCodeFile(spt), CStructCode::Create, "spt", nullptr, "Checkmark"));
  // Refers into the loaded set, so code must stay alive for as long as diff is used.
  const CStructDiffPatternCode& diff = static_cast<CStructCode&>(*code).GetDiffPatternCode(0);

  auto checkmark = std::make_unique<CCheckmarkRecognitionTools>();
  // Binary 11: classes 0 and 1 count, class 2 does not.
  checkmark->ClassMask = 3;
  checkmark->Classes[0] = CRecVariant(a, 0, 0);
  checkmark->Classes[1] = CRecVariant(b, 0, 0);
  checkmark->Classes[2] = first; // not in the mask: its result does not count
  checkmark->Classes[2].Code = a;
  checkmark->Empty = CRecVariant(b, 0, 0);
  checkmark->Dirt = CRecVariant(a, 0, 0);
  // Taken before the move. Only ownership passes to the image tools and the object stays where it
  // is, so the test can go on changing it through this reference.
  CCheckmarkRecognitionTools& tools_ = *checkmark;
  tools->SetCheckmarkTools(std::move(checkmark));

  CDiffFeatures features(first, second, *holder, container, nullptr, false);
  CGraphemeStyleInfo none;
  // Captures by reference and builds a new state each time, so each call shows the effect of the
  // latest change to the mode or the alternatives.
  auto variables = [&] {
    CProgramState state(program.Program);
    diff.PushVariables(state, features, *tools, none, none);
    std::vector<int> types;
    for (int k = 0; k < state.Variables.GetCount(); ++k)
      types.push_back(state.Variables.GetVariable(k).GetTypeInterpreter()->GetTypeId());
    return types;
  };
  const int H = PTD_P_CCalligraphCompoundHypothesis;
  // Classes 2, 1, 3 (one struct pattern each), then the empty box.
  EXPECT_EQ(variables(), (std::vector<int>{PTD_P_CImageTools, PTD_P_CDiffDecision, PTD_P_CDiffFeatures,
                                           PTD_P_CCheckmarkRecognitionTools, H, H, H, H}));
  tools_.Mode = 1;
  // The dirt alternative takes the place of the empty box, so the count stays at eight.
  EXPECT_EQ(variables().size(), 8u); // the dirt alternative in correction mode
  tools_.Mode = 0;
  // Code 0 is no valid grapheme, so the empty alternative of mode 0 is refused when the variables
  // are pushed.
  tools_.Empty.Code = 0;
  EXPECT_EQ(Support::InterpreterErrorOf(variables), Corv::CUnicodeString(u"Неправильный тип метки!"));
  // Each mode's alternative only in its mode.
  const Corv::CUnicodeString notHere(u"В этом эталоне эта функция недоступна");
  EXPECT_EQ(Support::InterpreterErrorOf([&] { tools_.GetDirtAlternative(); }), notHere);
  tools_.Mode = 1;
  EXPECT_EQ(Support::InterpreterErrorOf([&] { tools_.GetEmptyAlternative(); }), notHere);
  EXPECT_EQ(tools_.GetDirtAlternative().Code, a);
  // A bad class index is an internal error, whereas asking for the other mode's alternative is an
  // interpreter error.
  Support::ExpectInternalError([&] { tools_.GetClass(3); }, "RecTools\\CheckmarkRecognitionTools", 40);
}

} // namespace
