/*
 * Builds a result from one engine match: the word index finds the variant and the body layout, the
 * quality is scaled by the weight, and the text is rebuilt to the body's length with its line
 * breaks, the spans moving along.
 */
#include "Scriptor/Context/DictionaryResult.h"

#include "glyphbase/Glyphbase.h"

CDictionaryResult::CDictionaryResult(const CDictionaryRequest& request, const Morphology::CRecognitionResult& result,
                                     Corv::i32 weight) {
  const int word = result.wordIndex;
  variant_ = request.GetVariant(word); // an index out of range: the request's line 82
  kind_ = result.kind;
  category_ = result.category;
  flag_ = static_cast<Corv::u8>((result.flags >> 1) & 1);
  score_ = Score(result.quality, weight);
  for (int s = 0; s < result.spanCount; ++s) spans_.Add(result.spans[s]);

  const Corv::CUnicodeString empty;
  const std::u16string_view matched(result.word ? result.word->c_str() : empty.c_str());
  const int bodyLength = request.GetBodyLength(word);
  if (static_cast<int>(matched.size()) > bodyLength) CORV_INTERNAL_ERROR(kSource, 35);
  text_.reserve(static_cast<std::size_t>(bodyLength));

  // The engine never saw the line breaks: write them back where they were,
  // also after the word's last character.
  const char16_t newLine = Unicode::GetSymbol("NewLine");
  int k = 0;
  std::size_t c = 0;
  // For a body of 4 with a break at 1 and the match "abc", this writes a, the break, b, c. The
  // second condition lets trailing breaks through once the characters are used up.
  while (k < bodyLength && (c < matched.size() || request.IsLineBreak(word, k))) {
    if (request.IsLineBreak(word, k)) {
      text_ += newLine;
      ShiftSpans(k);
    } else {
      text_ += matched[c++];
    }
    ++k;
  }
  // Both must be used up: a match with fewer characters than the word had stops the loop early and
  // fails here.
  if (k != bodyLength || c != matched.size()) CORV_INTERNAL_ERROR(kSource, 52);
}

// Takes the weight as a percentage and rounds halves away from zero: 25 x 50 gives 13 and -25 x 50
// gives -13. The product is 64-bit so that it cannot overflow.
Corv::i32 CDictionaryResult::Score(Corv::i32 quality, Corv::i32 weight) {
  const long long p = static_cast<long long>(quality) * weight;
  return static_cast<Corv::i32>(p >= 1 ? (p + 50) / 100 : (p - 50) / 100);
}

// Spans are in positions of the text rebuilt so far, so breaks must come in ascending order. With
// k = 2, a span at 2 of length 2 moves to 3, one at 1 of length 3 grows to 4, and one ending at 2
// is unchanged.
void CDictionaryResult::ShiftSpans(int k) {
  for (Morphology::CResultSpan& span : spans_) {
    if (k < span.start || (span.start == k && span.length >= 1)) ++span.start;
    else if (span.start < k && span.start + span.length > k) ++span.length;
  }
}
