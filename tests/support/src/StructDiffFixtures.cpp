/*
 * Sets up, in memory, what a structural diff between two graphemes needs. Plain records go through
 * the pattern writers to bytes and are loaded back by the pattern classes' own reading code, so
 * tests run on really parsed sets. The struct code is loaded before the separating planes are
 * made, because these are built from its styles. The constructor also registers process-wide
 * state, which the destructor takes back.
 */
#include "support/StructDiffFixtures.h"

#include "tools/patterns/CombinePatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/StructFirstLevelResult.h"

#include "support/CodeAssembler.h"
#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"

#include "corvel/File.h"

namespace Support {

using namespace PatternTools;

CStructDiffSetup::CStructDiffSetup(TGraphemeCode a, TGraphemeCode b, const TInstructionHandler* table,
                                   Corv::u32 key, unsigned seed) {
  constexpr Corv::u16 ANY = CPatternId::AllVariants;
  InitConfidenceTables();
  InstallFirstLevelResultAccessor();
  RegisterCompiledFunctionsTable(node, table, 1, key);
  for (auto& d : descriptions) d.SetRootElement(MakeLeaf(u"leaf", {0.5}).get());
  CStructCodeFile spt;
  spt.StyleLists = {{a, {{{Languages::GetId("English")}, 1}, {{Languages::GetId("Russian")}, 2}}}};
  // Grapheme a gets variants 0 and 1 and b gets variant 0, while the one diff code below names all
  // variants on both sides and so covers both pairs.
  spt.Patterns = {{CPatternId(a, 0), 0, &descriptions[0]},
                  {CPatternId(a, 1), 0, &descriptions[1]},
                  {CPatternId(b, 0), 0, &descriptions[2]}};
  // The program has to be filled before WriteStructCodeFile runs, since the diff code refers to it
  // by pointer.
  CCodeAssembler(program.Program).Words({6, 0});
  spt.DiffCodes = {{&program, CPatternId(a, ANY), CPatternId(b, ANY), 0}};
  // The same key goes into the registered function table, the struct code file and the struct
  // pattern file.
  spt.Key = key;
  CPatterns* code = CreatePatternsFromBytes(WriteStructCodeFile(spt), CStructCode::Create, "spt");
  manager.Handles[PATTERNS_KIND_STRUCT_CODE] = Corv::CPtr<CPatternsHandle>(new CFixedPatternsHandle(code));
  structCode = static_cast<CStructCode*>(code);

  CSeparatingPlaneRecord plane;
  plane.Weights.assign(DEFAULT_DIFF_FEATURES, 0);
  plane.Weights.push_back(1024);
  plane.Weights.push_back(1024);
  // Sized from the finished weights, so the two features added after the default ones get a
  // neutral value too.
  plane.NeutralValues = std::vector<double>(plane.Weights.size(), 0.5);
  CStructPatternFile str;
  str.Key = key;
  str.DiffPatterns = {
      {CPatternId(a, ANY), CPatternId(b, ANY), PlanesFromPairs(structCode->GetStyles(), a, b, 1, plane)}};
  set = std::make_unique<CStructPatternSet>(PATTERNS_SET_HANDPRINTED, nullptr);
  Corv::CMemoryFile file(WriteStructPatternFile(str));
  Corv::CArchive archive(file, Corv::CArchive::Load);
  set->Read(archive);

  // The default features read the other families.
  manager.AddSyntheticFamilies(seed, 4, 2);
  CCombinePatternFile combine;
  // Both codes get 10000 as the first weight and zero for the other two.
  for (TGraphemeCode c : {a, b}) combine.Records.push_back({{static_cast<Corv::u16>(c), 10000, 0, 0}, 0});
  manager.Handles["Combine"] = new CFixedPatternsHandle(
      CreatePatternsFromBytes(WriteCombinePatternFile(combine), CCombinePatterns::Create, "pto"));
  container.Create(Corv::CString(PATTERNS_SET_HANDPRINTED), SharedGraphemeSets().AllGraphemes);
  std::mt19937 rng(seed);
  character = HandwrittenCharacterWithMetrics(rng, 32);
  holder = std::make_unique<CImagesAndFeaturesHolder>(character.get(), Corv::CRect{0, 0, 32, 32});
  // The tools are built on the holder and the holder on the character, so these three are created
  // in this order.
  tools = std::make_unique<CImageTools>(*holder);
}

CStructDiffSetup::~CStructDiffSetup() {
  UnregisterCompiledFunctionsTable(node);
  UninstallFirstLevelResultAccessor();
}

// Pairs are keyed by (earlier code, later code) in list order, the same key OrderedCombinePairs
// looks up. Three codes give three pairs: (0,1), (0,2) and (1,2) by position.
CCombinePatternFile RandomCombineFile(const std::vector<TGraphemeCode>& codes, std::mt19937& rng) {
  CCombinePatternFile file;
  for (TGraphemeCode code : codes) file.Records.push_back({{static_cast<Corv::u16>(code), 8000, 8000, 8000}, 0});
  for (std::size_t j = 0; j < codes.size(); ++j)
    for (std::size_t i = 0; i < j; ++i) {
      CCombineDiffPattern& p = file.Pairs[{codes[i], codes[j]}];
      // The cast to a signed type comes before the subtraction, so the bias runs from -1000 to
      // 1000.
      p.Bias = static_cast<Corv::i32>(rng() % 2001) - 1000;
      for (Corv::i8& w : p.Weights) w = static_cast<Corv::i8>(static_cast<int>(rng() % 21) - 10);
    }
  return file;
}

} // namespace Support
