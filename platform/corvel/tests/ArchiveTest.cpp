/*
 * Checks that values stored through CArchive load back unchanged, and that damaged data raises an
 * error instead of yielding values. AllKinds runs one Serialize function in both directions, so
 * its call order is the record's layout; Sample fills it with limits and awkward strings, and
 * ExpectSame compares the two sides. Stored turns a sample into bytes for the truncation test and
 * for the file length check. Where one memory stream is written and then read, it has to be
 * rewound in between.
 */
#include "corvel/Archive.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Corv;

namespace {

// Expects a framework error with the given identifier from f.
template <class F> void ExpectError(const char* id, F&& f) {
  try {
    f();
    ADD_FAILURE() << "no exception, expected " << id;
  } catch (CException* e) {
    // Catching the base class first lets an exception of another kind be reported with its own
    // text instead of escaping the test.
    auto* error = dynamic_cast<CErrorException*>(e);
    if (!error)
      ADD_FAILURE() << "not an error exception: " << e->GetErrorText().ToUtf8();
    else
      EXPECT_EQ(error->ErrorId(), id);
    // Framework exceptions are thrown as pointers, so the handler has to release them after the
    // last use.
    e->Delete();
  }
}

// One record of every value kind, serialised by one function both ways.
struct AllKinds {
  i8 a8 = 0;
  u8 b8 = 0;
  i16 a16 = 0;
  u16 b16 = 0;
  i32 a32 = 0;
  u32 b32 = 0;
  i64 a64 = 0;
  u64 b64 = 0;
  double d = 0;
  // Both start as the opposite of what Sample sets, so a load that skipped one of them would show
  // up in ExpectSame.
  bool t = false, f = true;
  CString bytes;
  // Starts non-empty so that loading a string of length zero has to clear the old content.
  CString empty{"x"};
  CUnicodeString text;
  int version = 0;
  i32 count = 0;
  u32 small[4] = {};

  // Storing and loading both run through here, so adding or moving a call changes the format for
  // both and the round trip still passes. Only the format test, with its literal bytes, pins the
  // encoding.
  void Serialize(CArchive& ar) {
    version = ar.SerializeVersion(3);
    ar.Serialize(a8);
    ar.Serialize(b8);
    ar.Serialize(a16);
    ar.Serialize(b16);
    ar.Serialize(a32);
    ar.Serialize(b32);
    ar.Serialize(a64);
    ar.Serialize(b64);
    ar.Serialize(d);
    ar.Serialize(t);
    ar.Serialize(f);
    ar.Serialize(bytes);
    ar.Serialize(empty);
    ar.Serialize(text);
    // The 4 is the size in bytes of one i32 element, which lets a count be checked against the
    // data left.
    ar.SerializeCount(count, 4);
    for (u32& s : small) {
      if (ar.IsStoring())
        ar.WriteSmall(s);
      else
        s = ar.ReadSmall();
    }
    // The counted elements follow their count.
    for (i32 i = 0; i < count; ++i) {
      // The value depends on the index, so elements that were swapped or shifted would fail the
      // comparison.
      i32 v = i * 7;
      ar.Serialize(v);
      if (ar.IsLoading()) {
        EXPECT_EQ(v, i * 7);
      }
    }
  }
};

AllKinds Sample() {
  AllKinds s;
  s.a8 = std::numeric_limits<i8>::min();
  s.b8 = std::numeric_limits<u8>::max();
  s.a16 = std::numeric_limits<i16>::min();
  s.b16 = std::numeric_limits<u16>::max();
  s.a32 = std::numeric_limits<i32>::min();
  s.b32 = std::numeric_limits<u32>::max();
  s.a64 = std::numeric_limits<i64>::min();
  s.b64 = std::numeric_limits<u64>::max();
  s.d = -1.0 / 3.0;
  s.t = true;
  s.f = false;
  // The explicit length keeps the zero byte inside the string; without it the text would end after
  // the first letter. The last two bytes are not valid UTF-8 and must survive as they are.
  s.bytes = CString(std::string("a\0b\xff\x80", 5));
  s.empty = "";
  s.text = u"Grüße \U0001F600 \xD800"; // a pair and an unpaired surrogate stay as units
  s.count = 3;
  // These values sit around the escape limit: 0 and 254 take one byte each, while 255 and the
  // largest u32 take a marker byte and four more, twelve bytes for the four.
  s.small[0] = 0;
  s.small[1] = 254;
  s.small[2] = 255;
  s.small[3] = 0xFFFFFFFFu;
  return s;
}

void ExpectSame(const AllKinds& x, const AllKinds& y) {
  EXPECT_EQ(x.a8, y.a8);
  EXPECT_EQ(x.b8, y.b8);
  EXPECT_EQ(x.a16, y.a16);
  EXPECT_EQ(x.b16, y.b16);
  EXPECT_EQ(x.a32, y.a32);
  EXPECT_EQ(x.b32, y.b32);
  EXPECT_EQ(x.a64, y.a64);
  EXPECT_EQ(x.b64, y.b64);
  EXPECT_EQ(x.d, y.d);
  EXPECT_EQ(x.t, y.t);
  EXPECT_EQ(x.f, y.f);
  EXPECT_EQ(x.bytes, y.bytes);
  EXPECT_EQ(x.empty, y.empty);
  EXPECT_EQ(x.text, y.text);
  EXPECT_EQ(x.version, y.version);
  EXPECT_EQ(x.count, y.count);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(x.small[i], y.small[i]);
}

// Takes its sample by value because Serialize writes the version into the object even when
// storing.
std::vector<u8> Stored(AllKinds sample) {
  CMemoryFile file;
  CArchive ar(file, CArchive::Store);
  sample.Serialize(ar);
  return file.Detach();
}

} // namespace

TEST(CorvelArchive, RoundTripsEveryKindOverMemory) {
  AllKinds in = Sample();
  CMemoryFile file;
  {
    // The storing archive ends with this block, before the stream is rewound and read by another.
    CArchive ar(file, CArchive::Store);
    EXPECT_TRUE(ar.IsStoring());
    in.Serialize(ar);
  }
  // Writing left the position at the end, where a load would find no data.
  file.SeekToBegin();
  AllKinds out;
  CArchive ar(file, CArchive::Load);
  out.Serialize(ar);
  ExpectSame(in, out);
  // Nothing left over shows that loading consumed exactly the bytes that storing produced.
  EXPECT_EQ(file.Remaining(), 0);
}

TEST(CorvelArchive, RoundTripsEveryKindOverFile) {
  Support::TempDir dir;
  CUnicodeString path = CUnicodeString::FromUtf8((dir.Path() / "all.bin").string());
  AllKinds in = Sample();
  {
    // The block destroys the archive and then the file, so the data is written out before the path
    // is opened again for reading.
    CFile file(path, CFile::ModeWrite);
    CArchive ar(file, CArchive::Store);
    in.Serialize(ar);
  }
  CFile file(path, CFile::ModeRead);
  // Equal length with the in-memory record means the file stream adds no header or padding of its
  // own.
  EXPECT_EQ(file.GetLength(), static_cast<i64>(Stored(Sample()).size()));
  AllKinds out;
  CArchive ar(file, CArchive::Load);
  out.Serialize(ar);
  ExpectSame(in, out);
  EXPECT_EQ(file.Remaining(), 0);
}

TEST(CorvelArchive, StoredFormatIsLittleEndianWithCountedStrings) {
  CMemoryFile file;
  CArchive ar(file, CArchive::Store);
  ar.WriteValue<i32>(0x01020304);
  ar.WriteString("ab");
  ar.WriteUnicodeString(u"\u0102");
  ar.WriteSmall(254);
  ar.WriteSmall(255);
  bool b = true;
  ar.Serialize(b);
  const std::vector<u8> expected = {4, 3, 2, 1,                   // i32
                                    2, 0, 0, 0, 'a', 'b',         // byte string
                                    1, 0, 0, 0, 0x02, 0x01,       // UTF-16LE string
                                    254,                          // small value
                                    0xFF, 255, 0, 0, 0,           // escaped small value
                                    1};                           // bool
  // Compared while the archive is still alive, so each write must already have reached the stream.
  EXPECT_EQ(file.Bytes(), expected);
}

TEST(CorvelArchive, EveryTruncationIsBadArchive) {
  std::vector<u8> bytes = Stored(Sample());
  // Covers cuts from an empty stream up to one byte short, so each field is hit both at its start
  // and, where it has several bytes, inside.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    CMemoryFile file(bytes.data(), n);
    CArchive ar(file, CArchive::Load);
    AllKinds out;
    ExpectError("ERR_BAD_ARCHIVE", [&] { out.Serialize(ar); });
  }
}

TEST(CorvelArchive, BadCountsAreBadArchive) {
  struct Case {
    const char* name;
    std::vector<u8> bytes;
    std::function<void(CArchive&)> read;
  };
  auto readString = [](CArchive& ar) { ar.ReadString(); };
  auto readUnicode = [](CArchive& ar) { ar.ReadUnicodeString(); };
  auto readCount = [](CArchive& ar) { ar.ReadCount(4); };
  // Lengths are little-endian i32 values, so 0, 0, 0, 0x80 is the most negative one. The Unicode
  // case declares two units, four bytes, with three present; the element case declares two of four
  // bytes each, eight, with seven present.
  const Case cases[] = {
      {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, readString},
      {"most negative count", {0, 0, 0, 0x80, 1, 2, 3, 4}, readCount},
      {"string longer than the data", {3, 0, 0, 0, 'a', 'b'}, readString},
      {"huge string length", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, readString},
      {"unicode units beyond the data", {2, 0, 0, 0, 'a', 0, 'b'}, readUnicode},
      {"elements beyond the data", {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}, readCount},
      {"short count", {1, 0}, readCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryFile file(c.bytes);
    CArchive ar(file, CArchive::Load);
    ExpectError("ERR_BAD_ARCHIVE", [&] { c.read(ar); });
  }
}

TEST(CorvelArchive, CountThatFitsIsAccepted) {
  // The limit case: two elements of four bytes need eight, and exactly eight follow the count.
  CMemoryFile file(std::vector<u8>{2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
  CArchive ar(file, CArchive::Load);
  EXPECT_EQ(ar.ReadCount(4), 2);
}

TEST(CorvelArchive, VersionsAboveCurrentOrNegativeAreBadArchive) {
  for (i32 stored : {0, 2, 3}) {
    CMemoryFile file;
    // Writing a plain i32 plants a version that SerializeVersion would not write itself. The
    // temporary archive is gone at the end of the statement, before the rewind.
    CArchive(file, CArchive::Store).WriteValue(stored);
    file.SeekToBegin();
    CArchive ar(file, CArchive::Load);
    EXPECT_EQ(ar.SerializeVersion(3), stored);
  }
  for (i32 stored : {4, -1}) {
    SCOPED_TRACE(stored);
    CMemoryFile file;
    CArchive(file, CArchive::Store).WriteValue(stored);
    file.SeekToBegin();
    CArchive ar(file, CArchive::Load);
    // Four is one above the current version 3, so data from a newer format is refused rather than
    // misread.
    ExpectError("ERR_BAD_ARCHIVE", [&] { ar.SerializeVersion(3); });
  }
}

TEST(CorvelArchive, BooleanOtherThanZeroOrOneIsBadArchive) {
  CMemoryFile file(std::vector<u8>{2});
  CArchive ar(file, CArchive::Load);
  bool b = false;
  ExpectError("ERR_BAD_ARCHIVE", [&] { ar.Serialize(b); });
}

TEST(CorvelArchive, MissingFileIsFileNotFound) {
  Support::TempDir dir;
  ExpectError("ERR_FILE_NOT_FOUND", [&] {
    CFile file(CUnicodeString::FromUtf8((dir.Path() / "absent.bin").string()), CFile::ModeRead);
  });
  ExpectError("ERR_FILE_NOT_FOUND", [&] {
    // A directory exists but cannot be read as a file, and it must give the same error as a
    // missing path.
    CFile file(CUnicodeString::FromUtf8(dir.Path().string()), CFile::ModeRead);
  });
}

TEST(CorvelArchive, MemoryFileWritesAtItsPosition) {
  CMemoryFile file(std::vector<u8>{1, 2, 3, 4});
  u8 two[2];
  EXPECT_EQ(file.Read(two, 2), 2u);
  const u8 more[3] = {7, 8, 9};
  // The read left the position at 2, so the three bytes replace 3 and 4 and lengthen the data from
  // four bytes to five.
  file.Write(more, 3);
  EXPECT_EQ(file.Bytes(), (std::vector<u8>{1, 2, 7, 8, 9}));
  EXPECT_EQ(file.Remaining(), 0);
  // Reading at the end returns zero bytes and raises nothing at this level; the archive is what
  // turns short data into an error.
  EXPECT_EQ(file.Read(two, 2), 0u);
}

TEST(CorvelArchive, FileNameIsThePathOfAFileStreamOnly) {
  Support::TempDir dir;
  const CUnicodeString path = CUnicodeString::FromUtf8((dir.Path() / "named.bin").string());
  CFile file(path, CFile::ModeWrite);
  EXPECT_EQ(CArchive(file, CArchive::Store).FileName(), path);
  CMemoryFile memory;
  // A memory stream has no path, so the name is empty rather than an error.
  EXPECT_TRUE(CArchive(memory, CArchive::Store).FileName().empty());
}
