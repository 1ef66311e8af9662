/*
 * Appends a weight table's archive form to a byte vector, using a temporary memory file that is
 * read once the archive has closed.
 */
#include "tools/patterns/WriterHelpers.h"

#include "corvel/Archive.h"
#include "corvel/File.h"

namespace PatternTools {

void PutWeightTable(std::vector<Corv::u8>& out, const CWeightNormalizationTable& table) {
  Corv::CMemoryFile bytes;
  {
    Corv::CArchive archive(bytes, Corv::CArchive::Store);
    const_cast<CWeightNormalizationTable&>(table).Serialize(archive);
  }
  out.insert(out.end(), bytes.Bytes().begin(), bytes.Bytes().end());
}

} // namespace PatternTools
