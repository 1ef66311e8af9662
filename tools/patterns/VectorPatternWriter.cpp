/*
 * Lays out a vector pattern file in memory: a header of fixed size, the raw pattern records, an
 * optional diff section and the weight table. PutDiffs turns the flat list of pair records into a
 * three-level index over packed record bytes. The start of each section is noted along the way and
 * handed back if the caller passes a layout.
 */
#include "tools/patterns/VectorPatternWriter.h"

#include "tools/patterns/WriterHelpers.h"

#include <algorithm>
#include <map>

namespace PatternTools {

namespace {

bool SecondLower(const CVectorDiffPairRecord* a, const CVectorDiffPairRecord* b) {
  if (a->SecondCode != b->SecondCode) return a->SecondCode < b->SecondCode;
  return a->SecondVariant < b->SecondVariant;
}

void PutCounted(std::vector<Corv::u8>& out, const std::vector<Corv::i32>& values) {
  Put(out, static_cast<Corv::i32>(values.size()));
  for (Corv::i32 v : values) Put(out, v);
}

// Lookup goes from first[code] to groups, from there to offsets, and from there to a byte position
// counted from the first diff record. If code 5 alone has records, one for every variant and one
// for variant 1, groups is 0, 1, 1 and the closing 2, with first[5] = 0 and first[6] = 3.
void PutDiffs(std::vector<Corv::u8>& out, const std::vector<CVectorDiffPairRecord>& diffs, std::size_t& recordBytes) {
  // Slot 0 of a grapheme: every variant; slot 1 + v: variant v.
  std::map<int, std::map<int, std::vector<const CVectorDiffPairRecord*>>> byFirst;
  for (const auto& d : diffs) {
    const int slot = d.First.Variant == CPatternId::AllVariants ? 0 : 1 + d.First.Variant;
    byFirst[d.First.Code][slot].push_back(&d);
  }
  std::vector<Corv::i32> first, groups, offsets;
  std::vector<Corv::u8> bytes;
  // Runs one past the last code, so that first[code + 1] ends the slots of each code; a code
  // without records gets two equal starts.
  for (int code = 0; code <= GraphemeCodesCount; ++code) {
    first.push_back(static_cast<Corv::i32>(groups.size()));
    auto found = byFirst.find(code);
    if (found == byFirst.end()) continue;
    // Slots reach up to the highest one used; the unused ones between stay as empty groups,
    // because a variant is found by its position.
    const int slots = found->second.rbegin()->first + 1;
    for (int slot = 0; slot < slots; ++slot) {
      groups.push_back(static_cast<Corv::i32>(offsets.size()));
      auto records = found->second[slot];
      // Orders by second code, then second variant; records equal in both keep the caller's order.
      std::stable_sort(records.begin(), records.end(), SecondLower);
      for (const CVectorDiffPairRecord* d : records) {
        offsets.push_back(static_cast<Corv::i32>(bytes.size()));
        for (Corv::i16 w : {d->SecondCode, d->SecondVariant, d->Divisor, d->Bias, d->EstimateWeight}) Put(bytes, w);
        Put(bytes, d->Flags);
        Put(bytes, static_cast<Corv::u8>(d->Terms.size()));
        for (auto [feature, weight] : d->Terms) {
          Put(bytes, feature);
          Put(bytes, weight);
        }
      }
    }
  }
  // The closing entry ends the last group. It has to be taken before the filler offset below,
  // which would otherwise count as a record.
  groups.push_back(static_cast<Corv::i32>(offsets.size()));
  if (offsets.empty()) offsets.push_back(0);
  PutCounted(out, first);
  PutCounted(out, groups);
  PutCounted(out, offsets);
  Put(out, static_cast<Corv::i32>(bytes.size()));
  recordBytes = out.size();
  out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

std::vector<Corv::u8> WriteVectorPatternFile(const CVectorPatternFile& file, CVectorFileLayout* layout) {
  CVectorFileLayout at;
  std::vector<Corv::u8> out;
  Put(out, VECTOR_PATTERNS_MAGIC);
  Put(out, VECTOR_PATTERNS_VERSION);
  Put(out, file.Field8);
  Put(out, file.Kind);
  Put(out, file.Kind == 2 ? Corv::u32(128) : Corv::u32(224));
  Put(out, (file.WithDiffs ? VECTOR_FLAG_DIFFS : 0u) | (file.Correction ? VECTOR_FLAG_CORRECTION : 0u));
  // Fills the rest of the header with zeros, so the records start at VECTOR_HEADER_SIZE.
  out.resize(VECTOR_HEADER_SIZE);
  at.Records = out.size();
  Put(out, static_cast<Corv::i32>(file.Records.size()));
  for (const CVectorPatternRecord& r : file.Records) {
    const auto* bytes = reinterpret_cast<const Corv::u8*>(&r);
    out.insert(out.end(), bytes, bytes + sizeof r);
  }
  // Without diffs this is where the weight table starts, and RecordBytes stays 0.
  at.Diffs = out.size();
  if (file.WithDiffs) PutDiffs(out, file.Diffs, at.RecordBytes);
  PutWeightTable(out, file.Weights);
  if (layout != nullptr) *layout = at;
  return out;
}

} // namespace PatternTools
