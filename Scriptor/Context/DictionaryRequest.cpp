/*
 * Turns variant bodies into words for the morphology engine and keeps what is needed to map
 * results back. AddWord appends to the word, variant and layout arrays together, so one index
 * serves all three. Line breaks of all words share one array, of which each layout describes a
 * slice.
 */
#include "Scriptor/Context/DictionaryRequest.h"

#include "glyphbase/Glyphbase.h"

#include <cstring>
#include <string_view>

namespace {

// Frees only the positions filled so far, so it also serves a word abandoned halfway.
void FreeWord(const Morphology::CRequestWord& word) {
  for (int p = 0; p < word.positionCount; ++p) delete[] word.positions[p];
  delete[] word.positions;
}

} // namespace

CDictionaryRequest::~CDictionaryRequest() {
  for (const Morphology::CRequestWord& word : words_) FreeWord(word);
}

bool CDictionaryRequest::AddWord(const char16_t* const* body, int count, CContextVariant* variant) {
  const char16_t newLine = Unicode::GetSymbol("NewLine");
  Morphology::CRequestWord word;
  word.positions = new char16_t*[static_cast<std::size_t>(count > 0 ? count : 1)];
  const int firstBreak = breaks_.GetSize();
  for (int k = 0; k < count; ++k) {
    const std::u16string_view candidates(body[k]);
    // One "NewLine" among several candidates is enough to make the position a break. For the body
    // "a", "NewLine", "b" the word gets two positions and the break is noted as 1, its index in
    // the body.
    if (candidates.find(newLine) != std::u16string_view::npos) {
      breaks_.Add(k);
      continue;
    }
    if (candidates.empty()) {
      FreeWord(word);
      // Drops the breaks noted for this word, so a refused body leaves the request as it was.
      breaks_.SetSize(firstBreak);
      return false;
    }
    char16_t* copy = new char16_t[candidates.size() + 1];
    std::memcpy(copy, candidates.data(), candidates.size() * sizeof(char16_t));
    copy[candidates.size()] = 0;
    word.positions[word.positionCount++] = copy;
  }
  if (word.positionCount == 0) {
    FreeWord(word);
    breaks_.SetSize(firstBreak);
    CORV_INTERNAL_ERROR(kSource, 80);
  }
  // From here the request owns the copied strings, and its destructor frees them.
  words_.Add(word);
  variants_.Add(variant);
  layouts_.Add({count, firstBreak, breaks_.GetSize() - firstBreak});
  return true;
}

void CDictionaryRequest::CheckIndex(int i) const {
  if (i < 0 || i >= variants_.GetSize()) CORV_INTERNAL_ERROR(kSource, 82);
}

CContextVariant* CDictionaryRequest::GetVariant(int i) const {
  CheckIndex(i);
  return variants_[i];
}

int CDictionaryRequest::GetBodyLength(int i) const {
  CheckIndex(i);
  return layouts_[i].bodyLength;
}

bool CDictionaryRequest::IsLineBreak(int i, int k) const {
  CheckIndex(i);
  const CLayout& layout = layouts_[i];
  for (int b = 0; b < layout.breakCount; ++b)
    if (breaks_[layout.firstBreak + b] == k) return true;
  return false;
}
