/*
 * Writes error patterns as bytes, letting each diff pattern serialize itself through an archive in
 * memory.
 */
#include "tools/patterns/ErrorPatternWriter.h"

#include "tools/patterns/WriterHelpers.h"

#include "corvel/File.h"

namespace PatternTools {

std::vector<Corv::u8> WriteErrorPatternFile(const CErrorPatternFile& file) {
  std::vector<Corv::u8> out;
  Put<Corv::u32>(out, file.Magic);
  Put<Corv::u32>(out, file.Version);
  Put<Corv::i32>(out, file.ChecksumMode);
  out.resize(out.size() + 40);
  // A given count replaces the real one without changing the records written, so a file can
  // disagree with its own header.
  Put<Corv::i32>(out, file.Count.value_or(static_cast<Corv::i32>(file.Records.size())));
  std::vector<CErasureDiffPattern> patterns;
  for (const CErrorPatternRecord& record : file.Records) {
    Put<Corv::u16>(out, static_cast<Corv::u16>(record.Code));
    Corv::CMemoryFile memory;
    {
      // The inner scope destroys the archive before the bytes are read, so whatever it still
      // buffers has reached the memory file.
      Corv::CArchive archive(memory, Corv::CArchive::Store);
      CErasureDiffPattern pattern = record.Pattern;
      pattern.Serialize(archive);
    }
    out.insert(out.end(), memory.Bytes().begin(), memory.Bytes().end());
    patterns.push_back(record.Pattern);
  }
  Put<Corv::u32>(out, file.Checksum.value_or(ErrorPatternsChecksum(patterns)));
  return out;
}

} // namespace PatternTools
