/*
 * Turns a combine file description into bytes, section by section. OrderedCombinePairs fixes the
 * pair order from the record order, and the writer uses that one list for the count, the pair
 * section and the checksum, so the three agree.
 */
#include "tools/patterns/CombinePatternWriter.h"

#include "tools/patterns/WriterHelpers.h"

namespace PatternTools {

namespace {

void PutRecord(std::vector<Corv::u8>& out, const CCombinePattern& r, Corv::u8 flag) {
  Put(out, r.Code);
  Put(out, r.RasterWeight);
  Put(out, r.VectorWeight);
  Put(out, r.SegmentedWeight);
  Put(out, flag);
}

void PutTerm(std::vector<Corv::u8>& out, const CCombineEstimateTerm& t) {
  Put(out, t.A);
  Put(out, t.B);
  Put(out, t.C);
}

} // namespace

std::vector<CCombineDiffPattern> OrderedCombinePairs(const CCombinePatternFile& file) {
  std::vector<CCombineDiffPattern> pairs;
  for (std::size_t j = 0; j < file.Records.size(); ++j)
    for (std::size_t i = 0; i < j; ++i) {
      // The key follows record order, so a pair stored under (later, earlier) is not found and is
      // written as a default one.
      const auto key = std::make_pair(static_cast<TGraphemeCode>(file.Records[i].Pattern.Code),
                                      static_cast<TGraphemeCode>(file.Records[j].Pattern.Code));
      const auto found = file.Pairs.find(key);
      pairs.push_back(found == file.Pairs.end() ? CCombineDiffPattern{} : found->second);
    }
  // Resizing cuts or pads with default pairs: four records give 6 pairs, a PairCount of 2 keeps
  // the first two, and 8 adds two default ones.
  if (file.PairCount >= 0) pairs.resize(static_cast<std::size_t>(file.PairCount));
  return pairs;
}

std::vector<Corv::u8> WriteCombinePatternFile(const CCombinePatternFile& file) {
  std::vector<Corv::u8> out;
  Put(out, file.Magic);
  Put(out, file.Version);
  Put(out, file.ChecksumMode);
  Put(out, file.Field12);
  Put(out, file.Field16);
  // Fills the rest of the fixed-size header with zeros.
  out.resize(COMBINE_HEADER_SIZE);
  PutRecord(out, file.Default, 0);
  Put(out, static_cast<Corv::i32>(file.Records.size()));
  // The checksum takes a plain array of patterns, so they are gathered here without their flags.
  std::vector<CCombinePattern> records;
  for (const CCombineRecordEntry& r : file.Records) {
    PutRecord(out, r.Pattern, r.Flag);
    records.push_back(r.Pattern);
  }
  PutWeightTable(out, file.Weights);
  const std::vector<CCombineDiffPattern> pairs = OrderedCombinePairs(file);
  Put(out, static_cast<Corv::i32>(pairs.size()));
  for (const CCombineDiffPattern& p : pairs) {
    Put(out, p.Bias);
    for (Corv::i8 w : p.Weights) Put(out, w);
    PutTerm(out, p.RasterTerm);
    PutTerm(out, p.VectorTerm);
    PutTerm(out, p.ContourTerm);
    Put(out, file.PairFlag);
  }
  // The record flags, the weight table and PairFlag are not passed to the checksum. In other modes
  // the file ends after the pairs.
  if (file.ChecksumMode == 0)
    Put(out, ComputeCombineChecksum(file.Default, records.data(), static_cast<Corv::i32>(records.size()), pairs.data(),
                                    static_cast<Corv::i32>(pairs.size())));
  return out;
}

} // namespace PatternTools
