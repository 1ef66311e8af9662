/*
 * Checks how a separating plane turns feature values into a signed result and a confidence, and
 * which input it refuses. The fixture owns one struct code, a pair code and a pattern over them,
 * and its Plane method builds a fresh plane on that pattern for each set of numbers. The decision
 * and error tests call DecideValues on such planes. The record test writes a plane's fields by
 * hand into a memory archive and reads them back through Serialize.
 */
#include "Shared/RecTools/StructDiffPattern.h"

#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"
#include "Shared/RecTools/StructCode.h"

#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(2);

// Members are built in declaration order, before the constructor body runs: structCode, code, then
// pattern over both. plane stays last because it points at pattern and so has to be destroyed
// first.
class SeparatingPlane : public ::testing::Test {
protected:
  SeparatingPlane()
      : structCode(static_cast<CStructCode*>(CStructCode::Create(PATTERNS_SET_HANDPRINTED, {}, nullptr))),
        code(structCode.get()) {
    // These ids are set after pattern was built over code. 0xFFFF and 3 differ from the 0 that
    // Plane passes, so ErrorsCarryThePair can tell this pair from the plane's own ids.
    code.FirstId = CPatternId(kCodes[0], 0xFFFF);
    code.SecondId = CPatternId(kCodes[1], 3);
  }

  CSeparatingPlane& Plane(std::vector<Corv::i32> weights, Corv::i32 bias, Corv::i32 scale,
                          std::optional<std::vector<double>> neutral = std::nullopt, Corv::i32 negative = 0,
                          Corv::i32 positive = 0) {
    plane = std::make_unique<CSeparatingPlane>(pattern.get(), CPatternId(kCodes[0], 0), CPatternId(kCodes[1], 0), 0);
    for (Corv::i32 w : weights) plane->Weights().Add(w);
    if (neutral) {
      plane->NeutralValues().SetSize(static_cast<int>(neutral->size()));
      std::copy(neutral->begin(), neutral->end(), plane->NeutralValues().GetBuffer());
    }
    plane->Bias = bias;
    plane->Scale = scale;
    plane->NegativeNormalizer = negative;
    plane->PositiveNormalizer = positive;
    return *plane;
  }

  std::unique_ptr<CStructCode> structCode;
  CStructDiffPatternCode code;
  std::unique_ptr<CStructDiffPattern> pattern = std::make_unique<CStructDiffPattern>(*structCode, code, 1);
  std::unique_ptr<CSeparatingPlane> plane;
};

constexpr Corv::i32 U = UNDEFINED_FEATURE_VALUE;

TEST_F(SeparatingPlane, Decisions) {
  // Weights and values count in 1/1024: four products of 1024 x 1024 give s = 4096. The result is
  // s, bias included, times 512 / scale, so 4096 x 512 / 256 = 8192; fractions round away from
  // zero.
  const std::vector<Corv::i32> ones = {1024, 1024, 1024, 1024};
  struct Case {
    const char* name;
    std::vector<Corv::i32> weights;
    Corv::i32 bias, scale;
    // Replaces undefined values by plain numbers: 3 x 1024 - 5 x 1024 = -2048, which gives the
    // result -4096.
    std::optional<std::vector<double>> neutral;
    // With both at 0 the raw confidence is 10240. Otherwise s is divided by the normalizer of its
    // own sign and multiplied by 1024 x 1024: -1024 / -512 = 2 gives 2048 x 1024.
    Corv::i32 negative, positive;
    // 1 and 2 fix the result at 80 and -80 even when the values do not match the weights in
    // number; 0 has it computed.
    Corv::i32 decision;
    std::vector<Corv::i32> values;
    Corv::i32 result, confidence;
  } cases[] = {
      {"first fixed", ones, 0, 256, {}, 0, 0, 1, {}, 80, 10240},
      {"second fixed", ones, 0, 256, {}, 0, 0, 2, {1, 2}, -80, 10240},
      {"s = 4096", ones, 0, 256, {}, 0, 0, 0, {1024, 1024, 1024, 1024}, 8192, 10240},
      {"s = -4096", ones, 0, 256, {}, 0, 0, 0, {-1024, -1024, -1024, -1024}, -8192, 10240},
      {"s = -128", ones, 0, 256, {}, 0, 0, 0, {-128, 0, 0, 0}, -256, 10240},
      {"r = -1", {0, 0, 0, 0}, -1, 512, {}, 0, 0, 0, {5, 6, 7, 8}, -1, 10240},
      {"r = -0.5 floors", {0, 0, 0, 0}, -1, 1024, {}, 0, 0, 0, {5, 6, 7, 8}, -1, 10240},
      {"r = 0.5 ceils", {0, 0, 0, 0}, 1, 1024, {}, 0, 0, 0, {5, 6, 7, 8}, 1, 10240},
      {"a neutral value", ones, 0, 256, std::vector<double>{0.0, 0.0, 0.0, -5.0}, 0, 0, 0, {1024, 1024, 1024, U},
       -4096, 10240},
      {"no features", ones, 0, 256, {}, 0, 0, 0, {}, PLANE_UNDECIDED, 10240},
      {"normalised", ones, 0, 256, {}, -512, 2048, 0, {1024, 1024, 0, 0}, 4096, 1024 * 1024},
      {"negative normalised", ones, 0, 256, {}, -512, 2048, 0, {-1024, 0, 0, 0}, -2048, 2048 * 1024},
      {"saturates", {2000000000}, 2000000000, 1, {}, 0, 1, 0, {1024}, PLANE_LIMIT, PLANE_LIMIT},
      {"saturates below", {2000000000}, -2000000000, 1, {}, -1, 0, 0, {-1024}, -PLANE_LIMIT, PLANE_LIMIT},
  };
  for (const Case& c : cases) {
    CSeparatingPlane& p = Plane(c.weights, c.bias, c.scale, c.neutral, c.negative, c.positive);
    // A start value that no row expects, so an output left unwritten cannot pass.
    CFixedNumber confidence = 77;
    EXPECT_EQ(p.DecideValues(c.decision, c.values.data(), static_cast<Corv::i32>(c.values.size()), confidence),
              c.result)
        << c.name;
    EXPECT_EQ(confidence.Raw(), c.confidence) << c.name;
  }
}

TEST_F(SeparatingPlane, ErrorsCarryThePair) {
  CSeparatingPlane& p = Plane({1024, 1024}, 0, 256);
  CFixedNumber confidence;
  const Corv::i32 three[] = {1, 2, 3};
  const Corv::i32 undefined[] = {1, U};
  for (auto call : {std::function<void()>([&] { p.DecideValues(0, three, 3, confidence); }),
                    std::function<void()>([&] { p.DecideValues(0, undefined, 2, confidence); })}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (CCalligraphInterpreterError* e) {
      EXPECT_EQ(e->FirstId, code.FirstId);
      EXPECT_EQ(e->SecondId, code.SecondId);
      // The error is thrown as a pointer, so the handler has to release it.
      e->Delete();
    }
  }
  Support::ExpectInternalError([&] { p.DecideValues(3, three, 0, confidence); }, "RecTools\\StructDiffPattern", 109);
}

TEST_F(SeparatingPlane, RecordChecks) {
  // Writes a record in the order Serialize reads it: weight count, weights, neutral count, neutral
  // values, bias, scale, negative and positive normalizer. The plane stays in the fixture for the
  // caller to inspect.
  auto load = [&](Corv::i32 n, Corv::i32 m, Corv::i32 scale, Corv::i32 negative, Corv::i32 positive,
                  double neutral = 0.5) {
    Corv::CMemoryFile file;
    {
      Corv::CArchive archive(file, Corv::CArchive::Store);
      archive.WriteValue<Corv::i32>(n);
      for (Corv::i32 k = 0; k < n; ++k) archive.WriteValue<Corv::i32>(k);
      archive.WriteValue<Corv::i32>(m);
      for (Corv::i32 k = 0; k < m; ++k) archive.WriteValue<double>(neutral);
      for (Corv::i32 v : {7, scale, negative, positive}) archive.WriteValue<Corv::i32>(v);
    }
    file.SeekToBegin();
    Corv::CArchive archive(file, Corv::CArchive::Load);
    CSeparatingPlane& p = Plane({}, 0, 1);
    return Support::ErrorIdOf([&] { p.Serialize(archive); });
  };
  EXPECT_EQ(load(2, -1, 256, -1024, 1024), "");
  EXPECT_EQ(plane->GetWeightCount(), 2);
  EXPECT_TRUE(plane->NeutralValues().IsNull());
  EXPECT_EQ(plane->Bias, 7);
  EXPECT_EQ(load(2, 2, 256, 0, 0), "");
  EXPECT_EQ(plane->NeutralValues().GetCount(), 2);
  EXPECT_EQ(load(-1, -1, 256, 0, 0), "ERR_BAD_ARCHIVE");
  // Against two weights, in turn: one neutral value, a count below -1, a zero scale, a positive
  // negative-normalizer and a negative positive-normalizer.
  for (auto [m, scale, negative, positive] : {std::tuple{1, 256, 0, 0}, std::tuple{-2, 256, 0, 0},
                                              std::tuple{-1, 0, 0, 0}, std::tuple{-1, 256, 1, 0},
                                              std::tuple{-1, 256, 0, -1}})
    EXPECT_EQ(load(2, m, scale, negative, positive), "ERR_SC_PATTERNS_FILE_CORRUPTED") << m << " " << scale;
  EXPECT_EQ(load(2, 2, 256, 0, 0, std::nan("")), "ERR_SC_PATTERNS_FILE_CORRUPTED");
}

} // namespace
