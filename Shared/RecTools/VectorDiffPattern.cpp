// Vector difference patterns.
//
//   Read            the four blocks, the consistency check of a read table
//   FindRecord      code -> groups -> binary search by second key
//   Filter          the table restricted to a pattern list, rebuilt in order
#include "Shared/RecTools/VectorDiffPattern.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kSource = "Shared/RecTools/VectorDiffPattern";
constexpr Corv::u16 kAnyVariant = 0xFFFF;

// Assembled byte by byte, so neither the host's byte order nor the alignment of the record
// matters.
Corv::i16 ReadI16(const Corv::u8* p) { return static_cast<Corv::i16>(p[0] | p[1] << 8); }
Corv::u32 KeyAt(const Corv::u8* p) {
  return static_cast<Corv::u32>(p[0]) | static_cast<Corv::u32>(p[1]) << 8 | static_cast<Corv::u32>(p[2]) << 16 |
         static_cast<Corv::u32>(p[3]) << 24;
}
Corv::i16 CodeOf(Corv::u32 key) { return static_cast<Corv::i16>(key & 0xFFFF); }
Corv::i16 VariantOf(Corv::u32 key) { return static_cast<Corv::i16>(key >> 16); }

// Signed (code, variant) order of two keys: <0, 0, >0.
int CompareKeys(Corv::u32 a, Corv::u32 b) {
  // The halves are compared as signed numbers, so a record for any variant (-1) comes before
  // variants 0, 1 and so on of its code. Comparing the raw 32-bit keys would order by variant
  // first.
  if (CodeOf(a) != CodeOf(b)) return CodeOf(a) < CodeOf(b) ? -1 : 1;
  if (VariantOf(a) != VariantOf(b)) return VariantOf(a) < VariantOf(b) ? -1 : 1;
  return 0;
}

// Either side may be the wildcard: (5, -1) matches (5, 3) and the reverse, while two exact
// variants must be equal.
bool KeysMatch(Corv::u32 recordKey, Corv::u32 key) {
  if (recordKey == CVectorDiffRecord::AnyKey || key == CVectorDiffRecord::AnyKey) return true;
  if (VariantOf(recordKey) == -1 || VariantOf(key) == -1) return CodeOf(recordKey) == CodeOf(key);
  return recordKey == key;
}

// Whether a record's second alternative names a grapheme (the match-all key
// names none and is allowed).
bool HasValidSecond(Corv::u32 key) { return key == CVectorDiffRecord::AnyKey || IsValidGrapheme(CodeOf(key)); }

// Reads count values of T, in chunks when the stream cannot tell its size, so
// that a false count costs no more memory than the data behind it.
template <class T> void ReadValues(Corv::CArchive& archive, Corv::CArray<T>& out, Corv::i32 count) {
  constexpr Corv::i32 kChunk = 65536;
  out.RemoveAll();
  for (Corv::i32 done = 0; done < count;) {
    const Corv::i32 step = std::min(count - done, kChunk);
    out.SetSize(done + step);
    archive.Read(out.GetData() + done, sizeof(T) * static_cast<std::size_t>(step));
    done += step;
  }
}

} // namespace

// Terms points into the given bytes and is not a copy, so the result must not outlive them.
CVectorDiffRecord CVectorDiffRecord::Decode(const Corv::u8* bytes) {
  return {ReadI16(bytes), ReadI16(bytes + 2), ReadI16(bytes + 4), ReadI16(bytes + 6), ReadI16(bytes + 8),
          bytes[10], bytes[11], bytes + HeaderSize};
}

CVectorDiffPatternTable::CVectorDiffPatternTable() {
  first_.SetSize(CodeCount);
  // One entry means no groups: together with the zeros in first_ it makes each code's range empty,
  // and lookups return before touching a record.
  groups_.Add(0);
}

CVectorDiffPatternTable::CVectorDiffPatternTable(const CVectorDiffPatternTable& other, const CPatternList* list)
    : records_(other.records_), groups_(other.groups_), offsets_(other.offsets_), codeCount_(other.codeCount_),
      first_(other.first_) {
  if (list != nullptr) Filter(*list);
}

void CVectorDiffPatternTable::Corrupted(const Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_SC_PATTERNS_FILE_CORRUPTED, archive.FileName());
}

void CVectorDiffPatternTable::Read(Corv::CArchive& archive, const CPatternList* list) {
  auto readCount = [&](Corv::i32 minimum, std::size_t elementSize) {
    const Corv::i32 count = archive.ReadValue<Corv::i32>();
    const Corv::i64 left = archive.Stream().Remaining();
    // Dividing the bytes left avoids the overflow that multiplying a false count could cause. A
    // negative count is caught by the minimum before the cast; a negative remainder means that the
    // size is unknown, and the chunked read bounds the memory instead.
    if (count < minimum || (left >= 0 && static_cast<Corv::u64>(count) > static_cast<Corv::u64>(left) / elementSize))
      Corrupted(archive);
    return count;
  };
  // Read into a fresh table, so that a failed read leaves this one as it was.
  CVectorDiffPatternTable read;
  ReadValues(archive, read.first_, readCount(1, sizeof(Corv::i32)));
  const Corv::i32 last = read.first_.Last();
  // Brings the index to one entry per code plus an end, since a lookup reads first_[code + 1].
  // Codes past a short index get equal neighbours, that is, no groups.
  if (read.first_.GetSize() > CodeCount) read.first_.SetSize(CodeCount);
  while (read.first_.GetSize() < CodeCount) read.first_.Add(last);
  ReadValues(archive, read.groups_, readCount(1, sizeof(Corv::i32)));
  ReadValues(archive, read.offsets_, readCount(1, sizeof(Corv::i32)));
  ReadValues(archive, read.records_, readCount(0, 1));
  // Has to come before the filter, which follows offsets and term counts without bounds checks, as
  // the later searches do.
  if (!read.IsConsistent()) Corrupted(archive);
  if (list != nullptr) read.Filter(*list);
  // Nothing of this table changes until reading, checking and filtering have all succeeded.
  records_ = std::move(read.records_);
  groups_ = std::move(read.groups_);
  offsets_ = std::move(read.offsets_);
  first_ = std::move(read.first_);
}

// The indexes only grow and stay inside the arrays they index, every record
// a group holds lies whole in the blob, groups are in key order and second
// codes name graphemes.
bool CVectorDiffPatternTable::IsConsistent() const {
  const int groupCount = groups_.GetSize() - 1; // the last entry closes the last group
  // Checking the two ends is enough for the range, because the loop below proves that the values
  // between them never decrease.
  if (first_[0] < 0 || first_[CodeCount - 1] > groupCount) return false;
  for (int c = 1; c < CodeCount; ++c)
    if (first_[c] < first_[c - 1]) return false;
  if (groups_[0] < 0 || groups_.Last() > offsets_.GetSize()) return false;
  for (int g = 1; g < groups_.GetSize(); ++g)
    if (groups_[g] < groups_[g - 1]) return false;
  const Corv::i64 size = records_.GetSize();
  for (int g = 0; g < groupCount; ++g) {
    for (int r = groups_[g]; r < groups_[g + 1]; ++r) {
      const Corv::i64 offset = offsets_[r];
      // The header must lie inside the blob before its term count at byte 11 may be read; only
      // then can the full size be tested. A count of 3 needs 12 + 6 = 18 bytes. The 64-bit sums
      // cannot overflow.
      if (offset < 0 || offset + CVectorDiffRecord::HeaderSize > size) return false;
      const Corv::u8* bytes = records_.GetData() + offset;
      if (offset + CVectorDiffRecord::HeaderSize + 2 * Corv::i64{bytes[11]} > size) return false;
      if (!HasValidSecond(KeyAt(bytes))) return false;
      // Order is required only within a group, and equal keys are allowed.
      if (r > groups_[g] && CompareKeys(KeyAt(records_.GetData() + offsets_[r - 1]), KeyAt(bytes)) > 0) return false;
    }
  }
  return true;
}

int CVectorDiffPatternTable::SearchGroup(int group, Corv::u32 key) const {
  // Halves the range [lo, hi) and returns the first matching record that a midpoint lands on, so
  // where wildcards let several records match, it need not be the lowest one. An empty group gives
  // -1 at once.
  int lo = groups_[group], hi = groups_[group + 1];
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const Corv::u32 recordKey = KeyAt(records_.GetData() + offsets_[mid]);
    if (KeysMatch(recordKey, key)) return mid;
    if (CompareKeys(recordKey, key) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}

int CVectorDiffPatternTable::FindRecordIndex(TGraphemeCode firstCode, Corv::i16 firstVariant, Corv::u32 secondKey) const {
  // The unsigned cast turns negative codes into large ones, so one comparison rejects both ends of
  // the range.
  if (static_cast<Corv::u16>(firstCode) >= GraphemeCodesCount) return -1;
  const int begin = first_[firstCode], end = first_[firstCode + 1];
  if (begin >= end) return -1;
  // The any-variant group comes first and wins over a match in the group of the exact variant.
  const int found = SearchGroup(begin, secondKey);
  if (found >= 0) return found;
  // Group begin + 1 holds variant 0, so variant 2 is at begin + 3. Variant -1 gives begin itself,
  // which has been searched already, and the test against end keeps the search out of the next
  // code's groups.
  const int variantGroup = begin + firstVariant + 1;
  if (variantGroup > begin && variantGroup < end) return SearchGroup(variantGroup, secondKey);
  return -1;
}

const Corv::u8* CVectorDiffPatternTable::FindRecord(TGraphemeCode firstCode, Corv::i16 firstVariant,
                                                    Corv::u32 secondKey) const {
  const int index = FindRecordIndex(firstCode, firstVariant, secondKey);
  if (index < 0) return nullptr;
  const Corv::u8* bytes = GetRecordBytes(index);
  // A disabled record ends the search: if it was found in the any-variant group, the group of the
  // exact variant is not consulted.
  return CVectorDiffRecord::Decode(bytes).IsDisabled() ? nullptr : bytes;
}

// Builds new arrays from the old ones and replaces these at the end. Codes, groups and records are
// visited in their old order, so the key order that the binary search needs survives.
void CVectorDiffPatternTable::Filter(const CPatternList& list) {
  Corv::CArray<Corv::u8> records;
  Corv::CArray<Corv::i32> groups, offsets, first;
  first.SetSize(CodeCount);
  for (int c = 0; c < GraphemeCodesCount; ++c) {
    const auto code = static_cast<TGraphemeCode>(c);
    // Set for skipped codes too; the next code then starts at the same group, which leaves the
    // skipped one an empty range.
    first[c] = groups.GetSize();
    if (!IsValidGrapheme(code) || list.GetGraphemeState(code) == CPatternList::NoPatterns) continue;
    for (int g = first_[c]; g < first_[c + 1]; ++g) {
      // Added even when the variant is not admitted: an empty group holds the place, because
      // lookups find a variant by its position after the code's first group.
      groups.Add(offsets.GetSize());
      const int variant = g - first_[c] - 1;
      // The bound keeps the cast to 16 bits from wrapping or yielding the any-variant value.
      const bool admitted = variant < 0 || (variant < kAnyVariant &&
                                            list.HasPattern({code, static_cast<Corv::u16>(variant)}));
      if (!admitted) continue;
      for (int r = groups_[g]; r < groups_[g + 1]; ++r) {
        const Corv::u8* bytes = records_.GetData() + offsets_[r];
        const Corv::u32 key = KeyAt(bytes);
        if (!HasValidSecond(key)) CORV_INTERNAL_ERROR(kSource, 585);
        const auto secondVariant = static_cast<Corv::u16>(VariantOf(key));
        // The match-all record always stays, one for any variant stays while its grapheme has
        // patterns, and an exact one needs its own pattern in the list.
        const bool kept = key == CVectorDiffRecord::AnyKey ||
                          (secondVariant == kAnyVariant
                               ? list.GetGraphemeState(CodeOf(key)) != CPatternList::NoPatterns
                               : list.HasPattern({CodeOf(key), secondVariant}));
        if (!kept) continue;
        const int size = CVectorDiffRecord::HeaderSize + 2 * bytes[11];
        // Offsets refer to the new blob, so the position is taken before it grows. Records left
        // out leave no gap, and a record that two offsets shared is written twice.
        offsets.Add(records.GetSize());
        const int at = records.GetSize();
        records.SetSize(at + size);
        std::memcpy(records.GetData() + at, bytes, static_cast<std::size_t>(size));
      }
    }
  }
  // The closing entries give the last code and the last group their ends, which are read as the
  // entry after the start.
  first[GraphemeCodesCount] = groups.GetSize();
  groups.Add(offsets.GetSize());
  records_ = std::move(records);
  groups_ = std::move(groups);
  offsets_ = std::move(offsets);
  first_ = std::move(first);
}

bool CVectorDiffPatternTable::operator==(const CVectorDiffPatternTable& other) const {
  auto same = [](const auto& a, const auto& b) {
    return a.GetSize() == b.GetSize() && std::equal(a.begin(), a.end(), b.begin());
  };
  // Compares the stored layout, so two tables that hold the same rules at different offsets are
  // unequal.
  return codeCount_ == other.codeCount_ && same(first_, other.first_) && same(groups_, other.groups_) &&
         same(offsets_, other.offsets_) && same(records_, other.records_);
}
