// Archives are outside input: a valid record of every kind is corrupted with
// fixed seeds (cut, bits flipped, words overwritten with huge or negative
// counts, words inserted) and read over memory and over a stream that cannot
// tell how much is left. Every read ends with values or ERR_BAD_ARCHIVE, and
// a false length over the second costs no more memory than the data behind
// it (it used to allocate and clear up to 4 GB first).
#include "corvel/Archive.h"

#include "support/UnsizedStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace Corv;

namespace {

void Record(CArchive& ar) {
  const int version = ar.SerializeVersion(2);
  CString bytes = "counted bytes";
  CUnicodeString text = u"текст";
  bool flag = true;
  i32 count = 3;
  u32 small = 70000;
  ar.Serialize(bytes);
  ar.Serialize(text);
  ar.Serialize(flag);
  ar.SerializeCount(count, 8);
  for (i32 i = 0; i < count; ++i) {
    i64 v = i;
    ar.Serialize(v);
  }
  if (ar.IsStoring())
    ar.WriteSmall(small);
  else
    small = ar.ReadSmall();
  if (version >= 1) {
    CUnicodeString tail = u"end";
    ar.Serialize(tail);
  }
}

// Reads a record; a framework error must be ERR_BAD_ARCHIVE.
void ExpectRecordOrBadArchive(IByteStream& stream, int number) {
  try {
    CArchive ar(stream, CArchive::Load);
    Record(ar);
  } catch (CErrorException* e) {
    EXPECT_EQ(e->ErrorId(), "ERR_BAD_ARCHIVE") << "case " << number;
    e->Delete();
  } catch (CException* e) {
    ADD_FAILURE() << "case " << number << ": " << e->GetErrorText().ToUtf8();
    e->Delete();
  } catch (...) {
    ADD_FAILURE() << "foreign exception in case " << number;
  }
}

TEST(CorvelArchiveRobustness, CorruptedRecordsReadOrRaiseBadArchive) {
  std::vector<u8> stored;
  {
    CMemoryFile file;
    CArchive ar(file, CArchive::Store);
    Record(ar);
    stored = file.Detach();
  }
  std::mt19937 random(5);
  auto below = [&](std::size_t n) { return n <= 1 ? 0 : random() % n; };
  const u32 extremes[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x40000000u, 0x3FFFFFFFu, 0x10000u};
  for (int i = 0; i < 3000; ++i) {
    std::vector<u8> bytes = stored;
    const u32 word = below(2) ? extremes[below(6)] : static_cast<u32>(random());
    switch (below(4)) {
    case 0: bytes.resize(below(bytes.size())); break;
    case 1: bytes[below(bytes.size())] ^= static_cast<u8>(1u << below(8)); break;
    case 2: std::memcpy(bytes.data() + below(bytes.size() - 3), &word, 4); break;
    default: {
      const auto* w = reinterpret_cast<const u8*>(&word);
      bytes.insert(bytes.begin() + static_cast<long>(below(bytes.size() + 1)), w, w + 4);
      break;
    }
    }
    CMemoryFile memory(bytes);
    ExpectRecordOrBadArchive(memory, i);
    Support::CUnsizedStream unsized(bytes);
    ExpectRecordOrBadArchive(unsized, i);
  }
}

} // namespace
