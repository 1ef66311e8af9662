/*
 * Checks a table that finds the records of a grapheme through an index over records ordered by
 * code. A lookup returns the position of the first match and sets a count, and BuildIndex has to
 * run after records are added by hand. Copies, with or without a filtering list, can be searched
 * at once.
 */
#include "Shared/RecTools/VectorPattern.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

namespace {

// The scale depends on the variant, so variants of one grapheme differ in content too.
CVectorPatternRecord Record(TGraphemeCode code, Corv::u16 variant) {
  CVectorPatternRecord record{};
  record.Code = static_cast<Corv::u16>(code);
  record.Variant = variant;
  record.Scale = 1000u + variant;
  return record;
}

TEST(VectorPatternRecordTable, IndexAndFilteredCopies) {
  CVectorPatternRecordTable table(1);
  for (const CVectorPatternRecord& r : {Record(GraphemeOne, 0), Record(GraphemeOne, 1), Record(GraphemeCapitalO, 0),
                                        Record(GraphemeCapitalO, 2)})
    table.Records().Add(r);
  table.BuildIndex();
  int count = 0;
  EXPECT_EQ(table.GetRecords(GraphemeCapitalO, count), 2);
  EXPECT_EQ(count, 2);
  table.GetRecords(GraphemeCapitalI, count);
  // The count tells whether there are records, so it is checked here instead of the returned
  // position.
  EXPECT_EQ(count, 0);
  table.GetRecords(3000, count);
  EXPECT_EQ(count, 0);

  const CVectorPatternRecordTable copy(table);
  EXPECT_EQ(copy.GetKind(), 1);
  EXPECT_EQ(copy.GetRecords(GraphemeCapitalO, count), 2);

  // The list admits O, takes out its variant 0 and adds variant 1 of the digit, so two of the four
  // records remain.
  CPatternList list(CGridSet("O"));
  list.AddExcludedId({GraphemeCapitalO, 0});
  list.AddIncludedId({GraphemeOne, 1});
  const CVectorPatternRecordTable filtered(table, &list);
  ASSERT_EQ(filtered.Records().GetSize(), 2);
  EXPECT_EQ(filtered.Records()[0].Variant, 1); // 1 / 1
  EXPECT_EQ(filtered.Records()[1].Variant, 2); // O / 2
  EXPECT_EQ(filtered.GetRecords(GraphemeOne, count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(filtered.GetRecords(GraphemeCapitalO, count), 1);
  EXPECT_EQ(count, 1);

  table.Clear();
  EXPECT_EQ(table.Records().GetSize(), 0);
  table.GetRecords(GraphemeCapitalO, count);
  EXPECT_EQ(count, 0);
}

TEST(VectorPatternRecordTable, RecordsOutOfOrderAreAnInternalError) {
  CVectorPatternRecordTable table;
  table.Records().Add(Record(GraphemeCapitalO, 0));
  table.Records().Add(Record(GraphemeOne, 0));
  Support::ExpectInternalError([&] { table.BuildIndex(); }, "Shared/RecTools/VectorPattern", 158);
}

} // namespace
