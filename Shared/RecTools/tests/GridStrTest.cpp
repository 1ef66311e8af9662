/*
 * Checks the grapheme string: parsing names in order, growth of its body, sharing between copies,
 * and the length checks on direct buffer access. Unlike a grapheme set, the string keeps order and
 * repeats. Writing through GetBuffer has to be followed by ReleaseBuffer, which sets the length,
 * and that works only on an unshared body with room for the codes and their terminator.
 */
#include "Shared/RecTools/GridStr.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Support::InternalErrorOf;
using TError = std::pair<std::string, int>;
const std::string Source = "RecTools\\GridStr";

// Reads the codes and also checks the closing 0, which can serve as terminator because 0 is not a
// valid grapheme code.
std::vector<TGraphemeCode> Codes(const CGridStr& s) {
  std::vector<TGraphemeCode> codes;
  for (int i = 0; i < s.GetLength(); ++i) codes.push_back(s[i]);
  EXPECT_EQ(s.GetCodes()[s.GetLength()], 0); // terminated
  return codes;
}

} // namespace

TEST(GridStr, ParsesNamesInOrder) {
  EXPECT_TRUE(Codes(CGridStr("")).empty());
  EXPECT_TRUE(Codes(CGridStr("  \t ")).empty());
  EXPECT_EQ(Codes(CGridStr("o O")), (std::vector<TGraphemeCode>{50, 50}));
  EXPECT_EQ(Codes(CGridStr("A  A B")), (std::vector<TGraphemeCode>{36, 36, 37}));
  EXPECT_EQ(Codes(CGridStr("SPACE \xFB")), (std::vector<TGraphemeCode>{2999, 117}));
}

TEST(GridStr, BadTokenKeepsWhatCameBefore) {
  CGridStr s("Z");
  int start = 0, end = 0;
  // "bogus" takes bytes 4 to 8, so end is 9. The old Z is gone, A and B stay, and C is not parsed.
  EXPECT_FALSE(ParseGraphemeString("A B bogus C", s, start, end));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 9);
  EXPECT_EQ(Codes(s), (std::vector<TGraphemeCode>{36, 37}));
  EXPECT_FALSE(ParseGraphemeString("@All", s, start, end)); // no group words here
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);

  EXPECT_EQ(InternalErrorOf([] { CGridStr bad("A a1 unknown"); }), TError(Source, 61));
  EXPECT_EQ(InternalErrorOf([&] { ParseGraphemeString(nullptr, s, start, end); }),
            TError(Source, 371));
}

TEST(GridStr, BodyGrowth) {
  CGridStr s;
  EXPECT_EQ(s.GetCapacity(), 2); // the shared empty body
  CGridStr seven("A B C D E F G");
  // Capacity is in bytes: 7 codes and a terminator take 16, which with the 16-byte header fill 32
  // exactly. An eighth code makes 34, rounded up to 48, and leaves 32.
  EXPECT_EQ(seven.GetCapacity(), 16);
  CGridStr eight("A B C D E F G H");
  EXPECT_EQ(eight.GetCapacity(), 32);
  EXPECT_EQ(eight.GetLength(), 8);

  Corv::u16* buffer = s.GetBuffer(20);
  EXPECT_EQ(s.GetCapacity(), 48); // (21 * 2 + 16) rounded up to 16, less the header
  for (int i = 0; i < 20; ++i) buffer[i] = 36;
  s.ReleaseBuffer(20);
  EXPECT_EQ(s.GetLength(), 20);
  s.ReleaseBuffer(3);
  EXPECT_EQ(Codes(s), (std::vector<TGraphemeCode>{36, 36, 36}));
  EXPECT_EQ(s.GetBuffer(10), s.GetCodes()); // fits: the same body
}

TEST(GridStr, CopiesShareUntilWritten) {
  CGridStr a("A B");
  CGridStr b = a;
  EXPECT_EQ(a.GetCodes(), b.GetCodes());
  // Appending to a shared body must first give this string its own, or the other copy would change
  // with it.
  b.Append(GraphemeCodeByName("C"));
  EXPECT_NE(a.GetCodes(), b.GetCodes());
  EXPECT_EQ(Codes(a), (std::vector<TGraphemeCode>{36, 37}));
  EXPECT_EQ(Codes(b), (std::vector<TGraphemeCode>{36, 37, 38}));

  CGridStr c;
  c = b;
  c = c; // self-assignment keeps the body
  EXPECT_EQ(c, b);
  a = CGridStr();
  EXPECT_EQ(a.GetLength(), 0);
  EXPECT_FALSE(a == b);

  // A shared body cannot take a new length.
  EXPECT_EQ(InternalErrorOf([&] { c.ReleaseBuffer(1); }), TError(Source, 124));
}

TEST(GridStr, BufferChecks) {
  CGridStr s("A");
  EXPECT_EQ(InternalErrorOf([&] { s.GetBuffer(-1); }), TError(Source, 108));
  // The body of "A" has 16 bytes, room for 8 codes including the terminator, so 7 is the greatest
  // length it can take.
  EXPECT_EQ(InternalErrorOf([&] { s.ReleaseBuffer(8); }), TError(Source, 125));
  EXPECT_EQ(InternalErrorOf([&] { s.ReleaseBuffer(-1); }), TError(Source, 125));
  CGridStr empty;
  // The empty body holds just the terminator, so even length 1 is out of range.
  EXPECT_EQ(InternalErrorOf([&] { empty.ReleaseBuffer(1); }), TError(Source, 125));
  empty.ReleaseBuffer(0); // the empty body takes length 0 untouched
  EXPECT_EQ(empty.GetLength(), 0);
}
