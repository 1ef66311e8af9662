/*
 * Builds the byte image of a structural pattern file by appending each field to one growing
 * vector: header, diff records with their planes, default records, checksum and weight table.
 * Planes pass through PutSeparatingPlane, and PlanesFromPairs prepares a record's planes
 * beforehand in the number the structural code calls for.
 */
#include "tools/patterns/StructPatternWriter.h"

#include "tools/patterns/WriterHelpers.h"

namespace PatternTools {

std::vector<CSeparatingPlaneRecord> PlanesFromPairs(const CGraphemeStylesHolder& styles, TGraphemeCode first,
                                                    TGraphemeCode second, int planesPerPair,
                                                    const CSeparatingPlaneRecord& plane) {
  std::vector<CPatternIdPair> pairs;
  styles.CollectCompatiblePairs(first, second, pairs);
  // All copies are equal, so their order does not matter: 3 compatible pairs with 2 planes each
  // give 6 copies, and no pairs give an empty vector.
  return std::vector<CSeparatingPlaneRecord>(pairs.size() * static_cast<std::size_t>(planesPerPair), plane);
}

void PutSeparatingPlane(std::vector<Corv::u8>& out, const CSeparatingPlaneRecord& plane) {
  Put<Corv::i32>(out, static_cast<Corv::i32>(plane.Weights.size()));
  for (Corv::i32 w : plane.Weights) Put<Corv::i32>(out, w);
  // A set NeutralCount wins over the real size and the values are still written as they are: a
  // count of 5 with two values gives 5 and then two doubles. An empty NeutralValues gives 0, not
  // -1.
  const Corv::i32 neutral = plane.NeutralCount.value_or(
      plane.NeutralValues ? static_cast<Corv::i32>(plane.NeutralValues->size()) : -1);
  Put<Corv::i32>(out, neutral);
  if (plane.NeutralValues)
    for (double v : *plane.NeutralValues) Put<double>(out, v);
  for (Corv::i32 v : {plane.Bias, plane.Scale, plane.NegativeNormalizer, plane.PositiveNormalizer})
    Put<Corv::i32>(out, v);
}

std::vector<Corv::u8> WriteStructPatternFile(const CStructPatternFile& file) {
  std::vector<Corv::u8> out;
  Put<Corv::u32>(out, file.Magic);
  Put<Corv::u16>(out, file.Version);
  Put<Corv::u32>(out, file.Key);
  Put<Corv::i32>(out, static_cast<Corv::i32>(file.DiffPatterns.size()));
  for (const CStructDiffRecord& record : file.DiffPatterns) {
    for (const CPatternId& id : {record.FirstId, record.SecondId}) {
      Put<Corv::u16>(out, static_cast<Corv::u16>(id.Code));
      Put<Corv::u16>(out, id.Variant);
    }
    // No plane count is written, so a reader has to know from elsewhere how many planes belong to
    // the record.
    for (const CSeparatingPlaneRecord& plane : record.Planes) PutSeparatingPlane(out, plane);
  }
  Put<Corv::i32>(out, static_cast<Corv::i32>(file.DefaultPatterns.size()));
  for (const CDefaultDiffPattern& p : file.DefaultPatterns) {
    for (Corv::i32 w : p.Weights) Put<Corv::i32>(out, w);
    Put<Corv::i32>(out, p.Bias);
    Put<Corv::u16>(out, p.FirstCode);
    Put<Corv::u16>(out, p.SecondCode);
  }
  Put<Corv::u32>(out, file.Checksum.value_or(DefaultDiffPatternsChecksum(file.DefaultPatterns)));
  PutWeightTable(out, file.Weights);
  return out;
}

} // namespace PatternTools
