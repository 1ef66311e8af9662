/*
 * Writes segmented rough patterns as bytes: the header, the classes with their clusters, the
 * geometry ranges and the weight table. The version decides the cluster form: from 3 on,
 * BuildSegmentedCluster packs the weights and derives the scale and sum, while lower versions
 * store plain weights.
 */
#include "tools/patterns/SegmentedRoughPatternWriter.h"

#include "tools/patterns/WriterHelpers.h"

#include <cstdlib>

namespace PatternTools {

CSegmentedRoughCluster BuildSegmentedCluster(const CSegmentedClusterRecord& record) {
  CSegmentedRoughCluster c{};
  Corv::i32 a = 0, b = 0;
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f) {
    const int w = record.Weights[static_cast<std::size_t>(f)];
    // Weights from -7 to 8 map to 0 to 15: -7 gives 0, 0 gives 7 and 8 gives 15. Others wrap, so 9
    // would also give 0. Even features take the high half of the byte.
    const Corv::u8 nibble = static_cast<Corv::u8>((w + 7) & 15);
    c.Weights[f / 2] |= (f & 1) ? nibble : static_cast<Corv::u8>(nibble << 4);
    a += std::abs(w);
    b += w;
  }
  // The 64-bit constant avoids overflow in the shift, and max keeps a cluster of zero weights from
  // dividing by zero; the result then is 1048576000, which still fits 32 bits.
  c.Scale = static_cast<Corv::i32>((1000ll << 20) / std::max(a, 1));
  // Equals twice the sum of the positive weights: for 3 and -2, a is 5 and b is 1, giving 6.
  c.APlusB = a + b;
  c.Code = static_cast<Corv::u16>(record.Id.Code);
  c.Variant = record.Id.Variant;
  return c;
}

std::vector<Corv::u8> WriteSegmentedRoughPatternFile(const CSegmentedRoughPatternFile& file) {
  std::vector<Corv::u8> out;
  Put(out, SEGMENTED_PATTERNS_MAGIC);
  Put(out, Corv::u32(1));
  Put(out, file.Version);
  Put(out, Corv::u32(0));
  Put(out, static_cast<Corv::i32>(file.Classes.size()));
  out.resize(SEGMENTED_HEADER_SIZE);
  for (const CSegmentedClassRecord& k : file.Classes) {
    Put(out, static_cast<Corv::u16>(k.Code));
    Put(out, static_cast<Corv::i32>(k.Clusters.size()));
    for (const CSegmentedClusterRecord& r : k.Clusters) {
      if (file.Version >= 3) {
        const CSegmentedRoughCluster c = BuildSegmentedCluster(r);
        out.insert(out.end(), c.Weights, c.Weights + sizeof c.Weights);
        Put(out, c.Scale);
        Put(out, c.APlusB);
        Put(out, c.Code);
        Put(out, c.Variant);
      } else {
        for (int w : r.Weights) Put(out, static_cast<Corv::i8>(w));
        // Eight zero bytes stand between the weights and the id, and no computed scale is stored.
        out.resize(out.size() + 8);
        Put(out, static_cast<Corv::u16>(r.Id.Code));
        Put(out, r.Id.Variant);
      }
    }
  }
  for (Corv::i32 v : file.DefaultRange.Values) Put(out, v);
  Put(out, file.RangeSize);
  std::map<int, std::map<int, const CSegmentedGeometryRange*>> pages;
  // A page covers 256 codes: code 700 is element 188 of page 2, which is bit 28 of mask word 5.
  for (const auto& [code, range] : file.Ranges) pages[code / 256][code % 256] = &range;
  std::vector<Corv::u32> present;
  for (const auto& [p, elements] : pages) {
    // Pages come in ascending order, so the words grow up to the highest page, with zero words for
    // gaps.
    if (present.size() <= static_cast<std::size_t>(p / 32)) present.resize(static_cast<std::size_t>(p / 32 + 1));
    present[static_cast<std::size_t>(p / 32)] |= 1u << (p % 32);
  }
  Put(out, static_cast<Corv::i32>(present.size()));
  for (Corv::u32 w : present) Put(out, w);
  for (const auto& [p, elements] : pages) {
    Corv::u32 mask[8] = {};
    for (const auto& [e, range] : elements) mask[e / 32] |= 1u << (e % 32);
    for (Corv::u32 w : mask) Put(out, w);
    // Ranges follow in ascending element order, matching the bits of the mask just written.
    for (const auto& [e, range] : elements)
      for (Corv::i32 v : range->Values) Put(out, v);
  }
  PutWeightTable(out, file.Weights);
  return out;
}

} // namespace PatternTools
