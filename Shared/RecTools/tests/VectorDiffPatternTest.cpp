#include "Shared/RecTools/VectorDiffPattern.h"

#include "support/InternalErrorCheck.h"
#include "support/TempDir.h"
#include "support/UnsizedStream.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr TGraphemeCode kO = GraphemeCapitalO;
constexpr TGraphemeCode kOne = GraphemeOne;
constexpr TGraphemeCode kI = GraphemeCapitalI;
constexpr TGraphemeCode kDot = GraphemeDot;

struct CRecordPlan {
  Corv::i16 Code;
  Corv::i16 Variant;
  Corv::u8 Flags = 0;
  std::vector<Corv::u8> Terms = {}; // feature, weight pairs
};
// The groups of each first code: the any-variant group, then variant 0, 1 ...
using CGroupsPlan = std::map<int, std::vector<std::vector<CRecordPlan>>>;

// The four blocks as the file holds them.
struct CBlocks {
  std::vector<Corv::i32> First, Groups, Offsets;
  std::vector<Corv::u8> Records;
  Corv::i32 RecordCount = -1; // the stored byte count when not -1

  std::vector<Corv::u8> Bytes() const {
    Corv::CMemoryFile file;
    Corv::CArchive archive(file, Corv::CArchive::Store);
    for (const auto* block : {&First, &Groups, &Offsets}) {
      archive.WriteValue(static_cast<Corv::i32>(block->size()));
      for (Corv::i32 v : *block) archive.WriteValue(v);
    }
    archive.WriteValue(RecordCount >= 0 ? RecordCount : static_cast<Corv::i32>(Records.size()));
    archive.Write(Records.data(), Records.size());
    return file.Bytes();
  }
};

CBlocks Build(const CGroupsPlan& plan) {
  CBlocks b;
  for (int c = 0; c <= GraphemeCodesCount; ++c) {
    b.First.push_back(static_cast<Corv::i32>(b.Groups.size()));
    const auto found = plan.find(c);
    if (found == plan.end()) continue;
    for (const auto& group : found->second) {
      b.Groups.push_back(static_cast<Corv::i32>(b.Offsets.size()));
      for (const CRecordPlan& r : group) {
        b.Offsets.push_back(static_cast<Corv::i32>(b.Records.size()));
        const Corv::i16 words[5] = {r.Code, r.Variant, 8, 0, 1};
        for (Corv::i16 w : words) {
          b.Records.push_back(static_cast<Corv::u8>(w & 0xFF));
          b.Records.push_back(static_cast<Corv::u8>((w >> 8) & 0xFF));
        }
        b.Records.push_back(r.Flags);
        b.Records.push_back(static_cast<Corv::u8>(r.Terms.size() / 2));
        b.Records.insert(b.Records.end(), r.Terms.begin(), r.Terms.end());
      }
    }
  }
  b.Groups.push_back(static_cast<Corv::i32>(b.Offsets.size()));
  if (b.Offsets.empty()) b.Offsets.push_back(0);
  return b;
}

// Codes in ascending order, so kOne's record is record 0.
// kO: any-variant group {kOne/2 disabled, kI/any}, variant 0 group {kDot/3},
// variant 1 group {match-all}; kOne: any-variant group {kO/0}.
const CGroupsPlan kPlan = {
    {kO, {{{kOne, 2, 1}, {kI, -1, 0, {7, 5, 9, 0xFE}}}, {{kDot, 3}}, {{0, -1}}}},
    {kOne, {{{kO, 0, 0, {1, 1}}}}},
};

void ReadInto(CVectorDiffPatternTable& table, const std::vector<Corv::u8>& bytes, const CPatternList* list = nullptr) {
  Corv::CMemoryFile file(bytes);
  Corv::CArchive archive(file, Corv::CArchive::Load);
  table.Read(archive, list);
}

CVectorDiffPatternTable PlanTable();

// The error id a read over the plan's table raises ("" when it succeeds).
std::string ReadError(const std::vector<Corv::u8>& bytes, bool unsized = false) {
  CVectorDiffPatternTable table = PlanTable();
  try {
    if (unsized) {
      Support::CUnsizedStream stream(bytes);
      Corv::CArchive archive(stream, Corv::CArchive::Load);
      table.Read(archive);
    } else {
      ReadInto(table, bytes);
    }
  } catch (Corv::CException* e) {
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    std::string id = error ? std::string(error->ErrorId()) : std::string("not a framework error");
    e->Delete();
    EXPECT_TRUE(table == PlanTable()); // left as it was
    return id;
  }
  // Whatever was read answers without reads outside it.
  for (TGraphemeCode c : {kO, kOne, kI, TGraphemeCode(0), TGraphemeCode(2999)})
    for (Corv::i16 v : {-1, 0, 1, 2, 300})
      for (Corv::u32 key : {VectorDiffKey(kI, 0), VectorDiffKey(kDot, 3), CVectorDiffRecord::AnyKey, VectorDiffKey(kOne, -1)})
        table.FindRecord(c, v, key);
  return {};
}

CVectorDiffPatternTable PlanTable() {
  CVectorDiffPatternTable table;
  ReadInto(table, Build(kPlan).Bytes());
  return table;
}

TEST(VectorDiffPatternTable, FindsRecordsThroughBothIndexLevels) {
  CVectorDiffPatternTable table;
  ReadInto(table, Build(kPlan).Bytes());
  EXPECT_EQ(table.GetRecordCount(), 5);
  // Any variant of the searched code in the any-variant group.
  const int index = table.FindRecordIndex(kO, 5, VectorDiffKey(kI, 3));
  ASSERT_GE(index, 0);
  const CVectorDiffRecord record = CVectorDiffRecord::Decode(table.GetRecordBytes(index));
  EXPECT_EQ(record.SecondCode, kI);
  EXPECT_EQ(record.Scale, 8);
  ASSERT_EQ(record.TermCount, 2);
  EXPECT_EQ(record.Terms[2], 9);
  EXPECT_EQ(static_cast<Corv::i8>(record.Terms[3]), -2);
  EXPECT_EQ(table.FindRecord(kO, 5, VectorDiffKey(kI, 3)), table.GetRecordBytes(index));
  // A searched key of any variant matches a record of the right code.
  EXPECT_EQ(table.FindRecordIndex(kOne, 0, VectorDiffKey(kO, -1)), 0);
  // A disabled record is found by index only.
  EXPECT_GE(table.FindRecordIndex(kO, 7, VectorDiffKey(kOne, 2)), 0);
  EXPECT_EQ(table.FindRecord(kO, 7, VectorDiffKey(kOne, 2)), nullptr);
  // The group of the first variant: 0 holds kDot/3, 1 matches every key.
  EXPECT_GE(table.FindRecordIndex(kO, 0, VectorDiffKey(kDot, 3)), 0);
  EXPECT_EQ(table.FindRecordIndex(kO, 2, VectorDiffKey(kDot, 3)), -1); // no group of variant 2
  EXPECT_EQ(table.FindRecordIndex(kO, 1, VectorDiffKey(kDot, 3)), 4);
  EXPECT_EQ(table.FindRecordIndex(kO, 1, VectorDiffKey(GraphemeDirt, 9)), 4);
  EXPECT_EQ(table.FindRecordIndex(kO, 0, VectorDiffKey(GraphemeDirt, 9)), -1);
  EXPECT_EQ(table.FindRecordIndex(kI, 0, VectorDiffKey(kO, 0)), -1); // no groups
  EXPECT_EQ(table.FindRecordIndex(-1, 0, VectorDiffKey(kO, 0)), -1);
  EXPECT_EQ(table.FindRecordIndex(3000, 0, VectorDiffKey(kO, 0)), -1);
  // A searched match-all key matches the first record probed.
  EXPECT_GE(table.FindRecordIndex(kOne, 0, CVectorDiffRecord::AnyKey), 0);
}

TEST(VectorDiffPatternTable, AShortFirstIndexRepeatsItsLastValue) {
  CBlocks blocks = Build({{kOne, {{{kO, 0}}}}});
  blocks.First.resize(kOne + 2); // codes past kOne + 1 get the last value
  CVectorDiffPatternTable table;
  ReadInto(table, blocks.Bytes());
  EXPECT_EQ(table.FindRecordIndex(kOne, 0, VectorDiffKey(kO, 0)), 0);
  EXPECT_EQ(table.FindRecordIndex(kO, 0, VectorDiffKey(kO, 0)), -1);
  EXPECT_EQ(table.FindRecordIndex(2999, 0, VectorDiffKey(kO, 0)), -1);

  CBlocks longer = Build(kPlan);
  longer.First.push_back(1000); // entries past the code count are not used
  CVectorDiffPatternTable read;
  ReadInto(read, longer.Bytes());
  CVectorDiffPatternTable expected;
  ReadInto(expected, Build(kPlan).Bytes());
  EXPECT_TRUE(read == expected);
}

TEST(VectorDiffPatternTable, FilteringKeepsWhatTheListAdmits) {
  CVectorDiffPatternTable table;
  ReadInto(table, Build(kPlan).Bytes());
  EXPECT_TRUE(CVectorDiffPatternTable(table, nullptr) == table);
  const CPatternList all = GetAllGraphemesPatternList();
  EXPECT_TRUE(CVectorDiffPatternTable(table, &all) == table);

  // kOne's patterns are out: its groups go, and so do records naming it.
  CGridSet graphemes = SharedGraphemeSets().AllGraphemes;
  graphemes.Exclude(kOne);
  const CPatternList withoutOne(graphemes);
  const CVectorDiffPatternTable filtered(table, &withoutOne);
  EXPECT_EQ(filtered.GetRecordCount(), 3);
  EXPECT_EQ(filtered.FindRecordIndex(kOne, 0, VectorDiffKey(kO, 0)), -1);
  EXPECT_EQ(filtered.FindRecordIndex(kO, 7, VectorDiffKey(kOne, 2)), -1);
  EXPECT_EQ(filtered.FindRecord(kO, 0, VectorDiffKey(kI, 0)), filtered.GetRecordBytes(0));
  EXPECT_EQ(filtered.FindRecordIndex(kO, 1, VectorDiffKey(kDot, 9)), 2); // match-all stays

  // Variant 0 of kO is excluded: its group stays, empty, so variant 1 keeps its place.
  CPatternList withoutO0(SharedGraphemeSets().AllGraphemes);
  withoutO0.AddExcludedId({kO, 0});
  CVectorDiffPatternTable narrowed;
  ReadInto(narrowed, Build(kPlan).Bytes(), &withoutO0);
  EXPECT_EQ(narrowed.FindRecordIndex(kO, 0, VectorDiffKey(kDot, 3)), -1);
  EXPECT_GE(narrowed.FindRecordIndex(kO, 1, VectorDiffKey(kDot, 3)), 0);
  EXPECT_EQ(narrowed.FindRecordIndex(kOne, 0, VectorDiffKey(kO, 0)), -1); // names kO/0
}

TEST(VectorDiffPatternTable, CorruptBlocksAreCorruptedPatternFiles) {
  const std::vector<std::pair<const char*, std::function<void(CBlocks&)>>> corruptions = {
      {"no first index", [](CBlocks& b) { b.First.clear(); }},
      {"no groups", [](CBlocks& b) { b.Groups.clear(); }},
      {"no offsets", [](CBlocks& b) { b.Offsets.clear(); }},
      {"negative byte count", [](CBlocks& b) { b.RecordCount = -1 - 1; b.Records.clear(); }},
      {"first index decreases", [](CBlocks& b) { b.First[kO + 1] = 0; }},
      {"first index negative", [](CBlocks& b) { b.First[0] = -1; }},
      {"first index past the groups", [](CBlocks& b) { b.First.back() = static_cast<Corv::i32>(b.Groups.size()); }},
      {"groups decrease", [](CBlocks& b) { b.Groups[1] = 0; }},
      {"groups past the offsets", [](CBlocks& b) { b.Groups.back() = 99; }},
      {"offset outside the blob", [](CBlocks& b) { b.Offsets[1] = static_cast<Corv::i32>(b.Records.size()) - 4; }},
      {"negative offset", [](CBlocks& b) { b.Offsets[0] = -2; }},
      {"terms past the blob", [](CBlocks& b) { b.Records[b.Offsets.back() + 11] = 200; }},
      {"group out of order", [](CBlocks& b) { std::swap(b.Offsets[0], b.Offsets[1]); }},
      {"second code past 2999", [](CBlocks& b) { b.Records[b.Offsets[4] + 1] = 0x0C; }},
      {"second code unnamed", [](CBlocks& b) { b.Records[b.Offsets[0]] = 0; b.Records[b.Offsets[0] + 1] = 0; }},
  };
  for (const auto& [name, corrupt] : corruptions) {
    CBlocks blocks = Build(kPlan);
    corrupt(blocks);
    EXPECT_EQ(ReadError(blocks.Bytes()), "ERR_SC_PATTERNS_FILE_CORRUPTED") << name;
  }
  // A count larger than the data left, on a stream that can tell and one that cannot.
  CBlocks huge = Build(kPlan);
  huge.RecordCount = 0x7FFFFFFF;
  EXPECT_EQ(ReadError(huge.Bytes()), "ERR_SC_PATTERNS_FILE_CORRUPTED");
  EXPECT_EQ(ReadError(huge.Bytes(), true), "ERR_BAD_ARCHIVE");
}

TEST(VectorDiffPatternTable, TheErrorNamesThePatternFile) {
  Support::TempDir dir;
  const Corv::CUnicodeString path = Corv::CUnicodeString::FromUtf8((dir.Path() / "bad.ptv").string());
  CBlocks blocks = Build(kPlan);
  blocks.Groups.clear();
  {
    Corv::CFile file(path, Corv::CFile::ModeWrite);
    const std::vector<Corv::u8> bytes = blocks.Bytes();
    file.Write(bytes.data(), bytes.size());
  }
  Corv::CFile file(path, Corv::CFile::ModeRead);
  Corv::CArchive archive(file, Corv::CArchive::Load);
  CVectorDiffPatternTable table;
  try {
    table.Read(archive);
    ADD_FAILURE() << "read";
  } catch (Corv::CException* e) {
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    ASSERT_NE(error, nullptr);
    ASSERT_EQ(error->Args().size(), 1u);
    EXPECT_EQ(error->Args()[0], path);
    e->Delete();
  }
}

TEST(VectorDiffPatternTable, SeededMutationsEndInATableOrAnError) {
  const std::vector<Corv::u8> valid = Build(kPlan).Bytes();
  // Most of the file is the first index; half the mutations go to what follows it.
  const std::size_t tail = valid.size() - 4 * (1 + CVectorDiffPatternTable::CodeCount);
  std::mt19937 random(12);
  for (int round = 0; round < 3000; ++round) {
    std::vector<Corv::u8> bytes = valid;
    auto place = [&](std::size_t width) {
      const std::size_t room = bytes.size() - width;
      return random() % 2 != 0 ? random() % (room + 1) : room - random() % std::min(tail, room + 1);
    };
    switch (round % 4) {
    case 0: // bits flipped
      for (int i = 0; i < 1 + round % 5; ++i) bytes[place(1)] ^= static_cast<Corv::u8>(1u << random() % 8);
      break;
    case 1: { // a word overwritten with a huge, negative or small value
      const Corv::i32 values[] = {0x7FFFFFFF, -1, static_cast<Corv::i32>(0x80000000), 3001, 1, 0, 3, 12};
      const Corv::i32 value = values[random() % 8];
      std::memcpy(bytes.data() + place(4), &value, 4);
      break;
    }
    case 2: // cut
      bytes.resize(place(0));
      break;
    default: // bytes of the tail copied over other places
      for (int i = 0; i < 1 + round % 7; ++i) bytes[place(1)] = bytes[bytes.size() - 1 - random() % tail];
      break;
    }
    const std::string error = ReadError(bytes, round % 8 == 7);
    EXPECT_TRUE(error.empty() || error == "ERR_SC_PATTERNS_FILE_CORRUPTED" || error == "ERR_BAD_ARCHIVE")
        << "round " << round << ": " << error;
  }
}

} // namespace
