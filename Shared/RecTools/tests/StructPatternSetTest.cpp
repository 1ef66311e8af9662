/*
 * Checks how a struct pattern set reads its file, finds diff patterns and planes, normalises
 * weights and refuses damaged input. The fixture describes a structural code in memory, writes it
 * to bytes and loads it into a manager double; a pattern file is then written and read back
 * through an archive. LoadStructCode() has to come after edits to the code's description and
 * before records are built, because the records take their plane layout from the loaded styles.
 * Refused files are compared by error id, broken preconditions by internal error. The last test
 * uses a bare CDefaultDiffPattern without the fixture.
 */
#include "Shared/RecTools/StructPatternSet.h"

#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "support/AnalyzerDoubles.h"
#include "support/CombineFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace PatternTools;

// Four codes although three get names: the checksum test uses the fourth as a replacement that no
// other record mentions.
const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(4);
const TGraphemeCode a = kCodes[0], b = kCodes[1], c = kCodes[2];
constexpr Corv::u16 ANY = CPatternId::AllVariants;

// A structural code with two variants of a (English, Russian), one
// description each of a and b, and diff codes (a,1,b,any) and (a,any,b,2).
class StructPatternSetTest : public ::testing::Test {
protected:
  StructPatternSetTest() {
    for (auto& d : descriptions) d.SetRootElement(Support::MakeLeaf(u"leaf", {0.5}).get());
    // Only a gets a style list, with variant 1 for English and variant 2 for Russian. b has none,
    // so its planes are looked up under variant 0.
    spt.StyleLists = {{a, {{{Languages::GetId("English")}, 1}, {{Languages::GetId("Russian")}, 2}}}};
    spt.Patterns = {{CPatternId(a, 0), 0, &descriptions[0]}, {CPatternId(b, 0), 0, &descriptions[1]}};
    spt.DiffCodes = {{&programs[0], CPatternId(a, ANY), CPatternId(b, 2), 0},
                     {&programs[1], CPatternId(a, 1), CPatternId(b, ANY), 0}};
  }

  // Loads the structural code into the manager double under the set name.
  void LoadStructCode(const char* setName = PATTERNS_SET_HANDPRINTED) {
    // The description is turned into bytes here, so a later change to spt has no effect on the
    // loaded code.
    CPatterns* code = Support::CreatePatternsFromBytes(WriteStructCodeFile(spt), CStructCode::Create, "spt", nullptr,
                                                       setName);
    manager.Handles[PATTERNS_KIND_STRUCT_CODE] = Corv::CPtr<CPatternsHandle>(new Support::CFixedPatternsHandle(code));
    // Borrowed from the code that the manager's handle holds. It is null until this line has run,
    // and Record() dereferences it.
    styles = &static_cast<CStructCode*>(code)->GetStyles();
  }

  // The weights are the same in all planes; the bias serves as a label that tells after reading
  // which record a plane came from.
  CSeparatingPlaneRecord PlaneWithBias(Corv::i32 bias) const {
    CSeparatingPlaneRecord plane;
    plane.Weights = {1024, 1024};
    plane.Bias = bias;
    return plane;
  }

  // Lets PlanesFromPairs lay out the planes from the loaded styles, with perPair planes for a pair
  // of variants. The handprinted set is read with 1 and the check-mark set with 2.
  CStructDiffRecord Record(CPatternId first, CPatternId second, Corv::i32 bias, int perPair = 1) const {
    return {first, second, PlanesFromPairs(*styles, first.Code, second.Code, perPair, PlaneWithBias(bias))};
  }

  // The str file: (a,any,b,2), a pair the code lacks, (a,1,b,any).
  CStructPatternFile StrFile(int perPair = 1) const {
    CStructPatternFile str;
    // The order of these records is part of the format: exchanging the first and the last makes
    // the reader report a corrupted file.
    str.DiffPatterns = {Record(CPatternId(a, ANY), CPatternId(b, 2), 10, perPair),
                        Record(CPatternId(a, 0), CPatternId(c, ANY), 20, perPair),
                        Record(CPatternId(a, 1), CPatternId(b, ANY), 30, perPair)};
    for (int k = 0; k < 2; ++k) {
      CDefaultDiffPattern p;
      p.FirstCode = static_cast<Corv::u16>(a);
      p.SecondCode = static_cast<Corv::u16>(kCodes[1 + k]);
      // Gives each weight its own value: pattern k = 1 has 100 * 1 + 3 = 103 at index 3, which the
      // lookup test reads back.
      for (int i = 0; i < DEFAULT_DIFF_FEATURES; ++i) p.Weights[i] = 100 * k + i;
      p.Bias = -k;
      str.DefaultPatterns.push_back(p);
    }
    return str;
  }

  // The set name should be the one given to LoadStructCode(). Read errors are not caught here but
  // pass on to the caller.
  std::unique_ptr<CStructPatternSet> Read(const std::vector<Corv::u8>& bytes,
                                          const char* setName = PATTERNS_SET_HANDPRINTED) {
    auto set = std::make_unique<CStructPatternSet>(setName, nullptr);
    Corv::CMemoryFile file(bytes);
    Corv::CArchive archive(file, Corv::CArchive::Load);
    set->Read(archive);
    return set;
  }
  // Gives an empty id when the file is accepted, so the same comparison covers good and refused
  // files.
  Corv::CString ErrorOf(const std::vector<Corv::u8>& bytes) {
    return Support::ErrorIdOf([&] { Read(bytes); });
  }

  // Declared first, so it is built before the manager and the descriptions and destroyed after
  // them.
  Support::CAnalyzerDoublesScope scope;
  Support::CFixedPatternsManager manager;
  CStructDescription descriptions[2];
  CCompiledProgram programs[2];
  CStructCodeFile spt;
  const CGraphemeStylesHolder* styles = nullptr;
};

// Three records go in and two patterns come out, since the code has no program for a with c.
// Biases 10 and 30 on the remaining two show that the planes of the skipped record were stepped
// over too, and not taken for those of the next.
TEST_F(StructPatternSetTest, ReadsRecordsAndSkipsUnknownPairs) {
  LoadStructCode();
  const auto set = Read(WriteStructPatternFile(StrFile()));
  ASSERT_EQ(set->GetDiffPatternCount(), 2);
  const CStructDiffPattern& second = set->GetDiffPattern(1);
  EXPECT_EQ(second.GetCode().FirstId, CPatternId(a, 1));
  // One plane per compatible pair: both variants of a with b's only one.
  ASSERT_EQ(second.GetPlaneCount(), 2);
  EXPECT_EQ(second.GetPlaneAt(1).Bias, 30);
  EXPECT_EQ(second.GetPlaneAt(1).GetFirstKey(), CPatternId(a, 1));
  // An absent pair of variants is a normal answer, null. A level beyond the planes kept per pair,
  // here 1 where only level 0 exists, and a wildcard instead of a real variant are internal
  // errors.
  EXPECT_EQ(second.GetPlane(CPatternId(a, 1), CPatternId(b, 0), 0), &second.GetPlaneAt(1));
  EXPECT_EQ(second.GetPlane(CPatternId(a, 2), CPatternId(b, 0), 0), nullptr);
  Support::ExpectInternalError([&] { second.GetPlane(CPatternId(a, 1), CPatternId(b, 0), 1); },
                               "RecTools\\StructDiffPattern", 215);
  Support::ExpectInternalError([&] { second.FindPlane(CPatternId(a, ANY), CPatternId(b, 0)); },
                               "RecTools\\StructDiffPattern", 203);
  EXPECT_EQ(set->GetDiffPattern(0).GetPlaneAt(0).Bias, 10);
}

TEST_F(StructPatternSetTest, FindDiffPatternPrefersTheSecondVariantWildcard) {
  LoadStructCode();
  const auto set = Read(WriteStructPatternFile(StrFile()));
  // Both patterns fit this pair: (a,any,b,2) and (a,1,b,any). The one with the wildcard in second
  // place wins.
  const CStructDiffPattern* found = set->FindDiffPattern(CPatternId(a, 1), CPatternId(b, 2));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetCode().SecondId, CPatternId(b, ANY));
  // Variant 0 of a rules out (a,1,b,any), which leaves the pattern with the wildcard in first
  // place. With b's variant 1 below, that one fails as well and the result is null.
  found = set->FindDiffPattern(CPatternId(a, 0), CPatternId(b, 2));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetCode().FirstId, CPatternId(a, ANY));
  EXPECT_EQ(set->FindDiffPattern(CPatternId(a, 0), CPatternId(b, 1)), nullptr);
  // The pair has to be given in the order in which it is stored; the lookup does not swap it.
  Support::ExpectInternalError([&] { set->FindDiffPatternIndex(CPatternId(b, 0), CPatternId(a, 0), false); },
                               "RecTools\\StructPatternSet", 117);
  ASSERT_NE(set->FindDefaultDiffPattern(a, c), nullptr);
  EXPECT_EQ(set->FindDefaultDiffPattern(a, c)->Weights[3], 103);
  EXPECT_EQ(set->FindDefaultDiffPattern(b, c), nullptr);
}

TEST_F(StructPatternSetTest, NormalizeWeight) {
  LoadStructCode();
  CStructPatternFile str = StrFile();
  CWeightNormalizationCurve curve(STRUCT_WEIGHT_TABLE_LENGTH);
  // The curve is read at 100 minus the weight, so weight 90 gives entry 10, which is 20, and
  // weight 100 gives entry 0, which is 0.
  for (int i = 0; i < STRUCT_WEIGHT_TABLE_LENGTH; ++i) curve.SetValue(i, static_cast<Corv::u8>(2 * i));
  str.Weights.Add(CPatternId(a, ANY), curve);
  const auto set = Read(WriteStructPatternFile(str));
  // c has no pattern in the code. Weight 0 is still allowed for it and gives 255, while any use of
  // weight 1 is an internal error.
  EXPECT_EQ(set->NormalizeWeight(0, c), 255);
  Support::ExpectInternalError([&] { set->NormalizeWeight(1, c); }, "RecTools\\StructPatternSet", 167);
  EXPECT_EQ(set->NormalizeWeight(100, a), 0);
  EXPECT_EQ(set->NormalizeWeight(90, a), 20);
  EXPECT_EQ(set->NormalizeWeight(0, a), 255); // past the curve's end
  // b has no curve of its own and falls back to the default one, read at the same entry, 100 - 90
  // = 10.
  EXPECT_EQ(set->NormalizeWeight(90, b), set->GetWeightTable().GetDefaultCurve().GetValue(10));
}

TEST_F(StructPatternSetTest, TheChecksumCoversWeightsAndBiasOnly) {
  LoadStructCode();
  CStructPatternFile str = StrFile();
  const Corv::u32 sum = DefaultDiffPatternsChecksum(str.DefaultPatterns);
  // Changes a grapheme code but neither a weight nor the bias, so the sum stays and the file is
  // still accepted.
  str.DefaultPatterns[1].SecondCode = static_cast<Corv::u16>(kCodes[3]);
  EXPECT_EQ(DefaultDiffPatternsChecksum(str.DefaultPatterns), sum);
  str.Checksum = sum;
  EXPECT_EQ(ErrorOf(WriteStructPatternFile(str)), "");
  // The loop runs one step past the weights, and that last step changes the bias.
  for (int field = 0; field <= DEFAULT_DIFF_FEATURES; ++field) {
    // A new copy for each field keeps the changes from adding up. The copy carries the old
    // checksum, which therefore no longer matches.
    CStructPatternFile changed = str;
    (field < DEFAULT_DIFF_FEATURES ? changed.DefaultPatterns[0].Weights[field] : changed.DefaultPatterns[0].Bias) += 1;
    EXPECT_EQ(ErrorOf(WriteStructPatternFile(changed)), "ERR_SC_PATTERNS_FILE_INCOMPATIBLE") << field;
  }
}

TEST_F(StructPatternSetTest, TheCheckmarkSetReadsTwoPlanesPerPair) {
  LoadStructCode(PATTERNS_SET_CHECKMARK);
  CStructPatternFile str = StrFile(2);
  // The biases number the planes of a record in file order, starting again from 0 for the next
  // record.
  for (auto& record : str.DiffPatterns)
    for (std::size_t k = 0; k < record.Planes.size(); ++k) record.Planes[k].Bias = static_cast<Corv::i32>(k);
  const auto set = Read(WriteStructPatternFile(str), PATTERNS_SET_CHECKMARK);
  const CStructDiffPattern& p = set->GetDiffPattern(1);
  ASSERT_EQ(p.GetPlaneCount(), 4);
  for (Corv::i32 k = 0; k < 4; ++k) {
    EXPECT_EQ(p.GetPlaneAt(k).GetLevel(), k % 2);
    EXPECT_EQ(p.GetPlaneAt(k).Bias, k);
  }
  // Traced: the pair with a's variant 1 is the second, so its planes start at 1 * 2 = 2, and level
  // 1 is plane 3.
  EXPECT_EQ(p.GetPlane(CPatternId(a, 1), CPatternId(b, 0), 1)->Bias, 3);
}

TEST_F(StructPatternSetTest, HeaderKeyAndRecordChecks) {
  LoadStructCode();
  // Each edit spoils one property of an otherwise good file. A bad magic counts as corruption and
  // a foreign version as incompatibility; an impossible grapheme code already fails as an archive
  // error.
  struct Case {
    const char* name;
    std::function<void(CStructPatternFile&)> edit;
    const char* error;
  } cases[] = {
      {"magic", [](CStructPatternFile& f) { f.Magic = 1; }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"version", [](CStructPatternFile& f) { f.Version = 31; }, "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"},
      {"another key, code key 0", [](CStructPatternFile& f) { f.Key = 77; }, ""},
      {"records out of order",
       [](CStructPatternFile& f) { std::swap(f.DiffPatterns[0], f.DiffPatterns[2]); }, "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"invalid pair",
       [](CStructPatternFile& f) { std::swap(f.DiffPatterns[2].FirstId, f.DiffPatterns[2].SecondId); },
       "ERR_SC_PATTERNS_FILE_CORRUPTED"},
      {"invalid id", [](CStructPatternFile& f) { f.DiffPatterns[2].SecondId.Code = 3000; }, "ERR_BAD_ARCHIVE"},
      {"defaults out of order",
       [](CStructPatternFile& f) { std::swap(f.DefaultPatterns[0], f.DefaultPatterns[1]); },
       "ERR_SC_PATTERNS_FILE_CORRUPTED"},
  };
  for (const Case& k : cases) {
    CStructPatternFile str = StrFile();
    k.edit(str);
    EXPECT_EQ(ErrorOf(WriteStructPatternFile(str)), k.error) << k.name;
  }
  const std::vector<Corv::u8> good = WriteStructPatternFile(StrFile());
  std::vector<Corv::u8> bytes = good;
  // Offset 10 holds the number of diff records. It takes four bytes, which puts the default count
  // at 14 when there are no records between them.
  Support::PatchBytes<Corv::i32>(bytes, 10, -1);
  EXPECT_EQ(ErrorOf(bytes), "ERR_SC_PATTERNS_FILE_CORRUPTED");
  // Without struct diff records the default count follows the first count.
  bytes = WriteStructPatternFile(CStructPatternFile());
  Support::PatchBytes<Corv::i32>(bytes, 14, -1);
  EXPECT_EQ(ErrorOf(bytes), "ERR_SC_PATTERNS_FILE_CORRUPTED");
}

TEST_F(StructPatternSetTest, AKeyMismatchIsIncompatible) {
  // The handler may be null because this test runs no program.
  static const TInstructionHandler table[1] = {nullptr};
  CCompiledFunctionsTableNode node;
  RegisterCompiledFunctionsTable(node, table, 1, 0xABCD);
  spt.Key = 0xABCD;
  LoadStructCode();
  // The node is a local object, so it has to leave the registry before the test returns. Reading
  // the pattern file afterwards only compares its key with the one in the loaded code.
  UnregisterCompiledFunctionsTable(node);
  CStructPatternFile str = StrFile();
  str.Key = 0xABCE;
  EXPECT_EQ(ErrorOf(WriteStructPatternFile(str)), "ERR_SC_PATTERNS_FILE_INCOMPATIBLE");
  str.Key = 0xABCD;
  EXPECT_EQ(ErrorOf(WriteStructPatternFile(str)), "");
}

TEST_F(StructPatternSetTest, PlanesTheFileCannotHoldAreRefusedBeforeTheyAreMade) {
  // Fifty styles for a call for many planes. This has to be set before the code is loaded.
  spt.StyleLists[0].Styles.assign(50, {{Languages::GetId("English")}, 1});
  LoadStructCode();
  CStructPatternFile str;
  // The record names a known pair but brings no planes, so the file is too short for what the
  // styles demand. The same pair with its planes is accepted below.
  str.DiffPatterns = {{CPatternId(a, 1), CPatternId(b, ANY), {}}};
  EXPECT_EQ(ErrorOf(WriteStructPatternFile(str)), "ERR_SC_PATTERNS_FILE_CORRUPTED");
  str.DiffPatterns = {Record(CPatternId(a, 1), CPatternId(b, ANY), 30)};
  EXPECT_EQ(ErrorOf(WriteStructPatternFile(str)), "");
}

TEST_F(StructPatternSetTest, SeededCorruptionEndsInASetOrAnError) {
  LoadStructCode();
  // A constant seed gives the same damage in each run, so a failing round can be repeated.
  std::mt19937 rng(5134);
  const std::vector<Corv::u8> good = WriteStructPatternFile(StrFile());
  for (int round = 0; round < 300; ++round) {
    std::vector<Corv::u8> bytes = good;
    Support::CorruptRandomly(rng, bytes);
    // Being refused with an error exception is a fine outcome here and is swallowed. An internal
    // error is not: its source would come back in first and fail the test.
    const auto internal = Support::InternalErrorOf([&] {
      try {
        Read(bytes);
      } catch (Corv::CErrorException* e) {
        e->Delete();
      }
    });
    EXPECT_EQ(internal.first, "") << round << " line " << internal.second;
  }
}

TEST(DefaultDiffPattern, RulesOfItsBase) {
  CDefaultDiffPattern p;
  EXPECT_EQ(p.GetFeatureCount(), 18);
  EXPECT_EQ(p.GetScale(), 64);
  EXPECT_EQ(p.GetDivisor(), 32768.0);
  // Halves are rounded away from zero: 2.5 is stored as 3 and -2.5 as -3.
  p.SetWeight(3, 2.5);
  p.SetBias(-2.5);
  EXPECT_EQ(p.Weights[3], 3);
  EXPECT_EQ(p.Bias, -3);
  constexpr const char* source = "RecTools\\DefaultDiffPattern";
  // This pattern has a constant number of features and no neutral values, so the setters and the
  // getter for them raise internal errors instead of being ignored.
  Support::ExpectInternalError([&] { p.SetFeatureCount(17); }, source, 70);
  Support::ExpectInternalError([&] { p.GetNeutralValue(0); }, source, 73);
  Support::ExpectInternalError([&] { p.SetNeutralValue(0, 1.0); }, source, 74);
}

} // namespace
