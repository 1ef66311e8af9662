#include "Shared/RecTools/RasterDiffPatterns.h"

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/PatternsManager.h"

#include "corvel/Exception.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "RecTools\\RasterDiffPatterns";
constexpr Corv::i32 kFirstCodeEntries = GraphemeCodesCount + 1;


// An i32 count of elements of the given size, at least minimum and at most
// what the archive still holds.
Corv::i32 ReadCount(Corv::CArchive& archive, Corv::i32 minimum, std::size_t elementSize) {
  Corv::i32 count = archive.ReadValue<Corv::i32>();
  if (count < minimum) RaisePatternsFileCorrupted(archive);
  Corv::i64 left = archive.Stream().Remaining();
  if (left >= 0 && static_cast<Corv::u64>(count) > static_cast<Corv::u64>(left) / elementSize) RaisePatternsFileCorrupted(archive);
  return count;
}

void ReadI32Array(Corv::CArchive& archive, Corv::CArray<Corv::i32>& out, Corv::i32 count) {
  out.SetSize(count);
  if (count > 0) archive.Read(out.GetData(), sizeof(Corv::i32) * static_cast<std::size_t>(count));
}

// Non-decreasing values in 0..limit.
bool IsIndex(const Corv::CArray<Corv::i32>& index, Corv::i32 limit) {
  Corv::i32 previous = 0;
  for (Corv::i32 value : index) {
    if (value < previous || value > limit) return false;
    previous = value;
  }
  return true;
}

bool Matches(const CPatternId& r, const CPatternId& k) {
  if (r.IsNull() || k.IsNull()) return true;
  if ((r.Variant == CPatternId::AllVariants || k.Variant == CPatternId::AllVariants) && r.Code == k.Code) return true;
  return r == k;
}

bool Lower(const CPatternId& r, const CPatternId& k) {
  if (r.Code != k.Code) return r.Code < k.Code;
  return static_cast<Corv::i16>(r.Variant) < static_cast<Corv::i16>(k.Variant);
}

bool Admits(const CPatternList& list, const CPatternId& id) {
  if (id.Variant == CPatternId::AllVariants) return list.GetGraphemeState(id.Code) != CPatternList::NoPatterns;
  return list.HasPattern(id);
}

} // namespace

Corv::i32 RelativeWeightDifference(Corv::i16 w1, Corv::i16 w2) {
  if (w1 == w2) return 0;
  if (w1 > w2) {
    Corv::i32 d = w2 < 2 ? 1 : w2;
    return std::min((w1 - w2) * 2048 / d / 8, 2048);
  }
  Corv::i32 d = w1 < 2 ? 1 : w1;
  return -std::min((w2 - w1) * 2048 / d / 8, 2048);
}

CRasterDiffTables::CRasterDiffTables() {
  firstCodeIndex_.SetSize(kFirstCodeEntries);
  slotIndex_.Add(0);
}

const Corv::u8* CRasterDiffTables::SearchSlot(Corv::i32 slot, const CPatternId& second) const {
  Corv::i32 low = slotIndex_[slot];
  Corv::i32 high = slotIndex_[slot + 1];
  while (low < high) {
    Corv::i32 middle = low + (high - low) / 2;
    const Corv::u8* record = data_.GetData() + recordIndex_[middle];
    CPatternId r = CRasterDiffRecord{record}.SecondId();
    if (Matches(r, second)) return record;
    if (Lower(r, second))
      low = middle + 1;
    else
      high = middle;
  }
  return nullptr;
}

const Corv::u8* CRasterDiffTables::Find(const CRasterDiffKey& key) const {
  Corv::u16 k = static_cast<Corv::u16>(key.First.Code);
  if (k >= GraphemeCodesCount) return nullptr;
  const Corv::i32 first = firstCodeIndex_[k];
  const Corv::i32 end = firstCodeIndex_[k + 1];
  if (first >= end) return nullptr;
  const Corv::u8* record = SearchSlot(first, key.Second);
  if (record == nullptr) {
    Corv::i32 slot = first + 1 + static_cast<Corv::i16>(key.First.Variant);
    if (slot > first && slot < end) record = SearchSlot(slot, key.Second);
  }
  if (record != nullptr && CRasterDiffRecord{record}.Kind() > 1) return nullptr;
  return record;
}

void CRasterDiffTables::Load(Corv::CArchive& archive, Corv::i32 cellCount) {
  CRasterDiffTables loaded;
  Corv::i32 count = ReadCount(archive, 1, sizeof(Corv::i32));
  if (count > kFirstCodeEntries) RaisePatternsFileCorrupted(archive);
  ReadI32Array(archive, loaded.firstCodeIndex_, count);
  // Entries past the stored ones repeat the last.
  Corv::i32 last = loaded.firstCodeIndex_[count - 1];
  for (Corv::i32 i = count; i < kFirstCodeEntries; ++i) loaded.firstCodeIndex_.Add(last);
  ReadI32Array(archive, loaded.slotIndex_, ReadCount(archive, 1, sizeof(Corv::i32)));
  ReadI32Array(archive, loaded.recordIndex_, ReadCount(archive, 1, sizeof(Corv::i32)));
  Corv::i32 length = ReadCount(archive, 0, 1);
  loaded.data_.SetSize(length);
  if (length > 0) archive.Read(loaded.data_.GetData(), static_cast<std::size_t>(length));

  // Slot s reads B[s] and B[s + 1]; entry i of C one record.
  if (!IsIndex(loaded.firstCodeIndex_, loaded.slotIndex_.GetSize() - 1) ||
      !IsIndex(loaded.slotIndex_, loaded.recordIndex_.GetSize()))
    RaisePatternsFileCorrupted(archive);
  // The records the slots reach; other entries are never read.
  const Corv::i32 reached = loaded.slotIndex_[loaded.firstCodeIndex_[kFirstCodeEntries - 1]];
  for (Corv::i32 i = loaded.slotIndex_[0]; i < reached; ++i) {
    const Corv::i32 offset = loaded.recordIndex_[i];
    if (offset < 0 || offset > length - CRasterDiffRecord::HeaderSize) RaisePatternsFileCorrupted(archive);
    CRasterDiffRecord record{loaded.data_.GetData() + offset};
    if (record.TermCount() * 2 > length - CRasterDiffRecord::HeaderSize - offset) RaisePatternsFileCorrupted(archive);
    if (record.Kind() > 1) continue; // never found
    if (record.Divisor() < 1) RaisePatternsFileCorrupted(archive);
    for (int t = 0; t < record.TermCount(); ++t)
      if (record.TermCell(t) >= cellCount) RaisePatternsFileCorrupted(archive);
  }
  *this = std::move(loaded);
}

void CRasterDiffTables::Filter(const CPatternList& list) {
  Corv::CArray<Corv::i32> firstCodes;
  Corv::CArray<Corv::i32> slots;
  Corv::CArray<Corv::i32> records;
  Corv::CArray<Corv::u8> data;
  firstCodes.SetSize(kFirstCodeEntries);
  for (Corv::i32 c = 0; c < GraphemeCodesCount; ++c) {
    firstCodes[c] = slots.GetSize();
    const TGraphemeCode code = static_cast<TGraphemeCode>(c);
    if (!IsValidGrapheme(code) || list.GetGraphemeState(code) == CPatternList::NoPatterns) continue;
    for (Corv::i32 s = firstCodeIndex_[c]; s < firstCodeIndex_[c + 1]; ++s) {
      slots.Add(records.GetSize());
      const Corv::u16 variant =
          s == firstCodeIndex_[c] ? CPatternId::AllVariants : static_cast<Corv::u16>(s - firstCodeIndex_[c] - 1);
      if (!Admits(list, CPatternId(code, variant))) continue;
      for (Corv::i32 i = slotIndex_[s]; i < slotIndex_[s + 1]; ++i) {
        const Corv::u8* bytes = data_.GetData() + recordIndex_[i];
        CRasterDiffRecord record{bytes};
        CPatternId second = record.SecondId();
        if (!IsValidGrapheme(second.Code)) CORV_INTERNAL_ERROR(kSource, 162);
        if (!Admits(list, second)) continue;
        records.Add(data.GetSize());
        const int size = CRasterDiffRecord::HeaderSize + 2 * record.TermCount();
        for (int b = 0; b < size; ++b) data.Add(bytes[b]);
      }
    }
  }
  firstCodes[GraphemeCodesCount] = slots.GetSize();
  slots.Add(records.GetSize());
  firstCodeIndex_ = std::move(firstCodes);
  slotIndex_ = std::move(slots);
  recordIndex_ = std::move(records);
  data_ = std::move(data);
}

bool CRasterDiffTables::operator==(const CRasterDiffTables& other) const {
  auto same = [](const auto& a, const auto& b) { return a.GetSize() == b.GetSize() && std::equal(a.begin(), a.end(), b.begin()); };
  return same(firstCodeIndex_, other.firstCodeIndex_) && same(slotIndex_, other.slotIndex_) &&
         same(recordIndex_, other.recordIndex_) && same(data_, other.data_);
}
