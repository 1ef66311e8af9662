/*
 * Keeps entries in one array sorted by rising key, so the best entry sits at the end and popping
 * it moves nothing. Add finds the place by interpolation search and shifts the entries behind it.
 * In split mode the array holds two sorted runs, the first part up to splitIndex_ and the second
 * after it, and pops reach the second run first. Leaving split mode merges the runs again.
 */
#include "Shared/StructAnalyzer/TopQualityList.h"

#include "Toolvane/Int32Arithmetic.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kSource = "TopQualityList";

// A key as an integer in steps of 1/1024 (0x80000000 for NaN and huge keys).
Corv::i64 ScaledKey(double key) { return Toolvane::TruncateToInt32(key * 1024.0); }

} // namespace

CTopQualityList::CTopQualityList(CQuality minQuality) : minQuality_(minQuality) {
  // Written as a negated comparison so that a NaN minimum is rejected too.
  if (!(minQuality.value < BEST_QUALITY)) CORV_INTERNAL_ERROR(kSource, 11);
}

// Entries before first have keys not above key, and entries after last have larger ones. For keys
// 0.25, 0.5, 0.75, 1.0 and a new 0.5, the first probe is index 1; its key is not greater, so first
// becomes 2 and 2 is returned, behind the equal entry.
int CTopQualityList::FindInsertionPosition(double key, int first, int last) const {
  if (first > last) return first;
  const Entry* e = entries_.Data();
  for (;;) {
    if (key < e[first].key) return first;
    if (!(key < e[last].key)) return last + 1;
    if (last - first < 2) return last;
    const Corv::i64 scaledFirst = ScaledKey(e[first].key);
    const Corv::i64 scaledLast = ScaledKey(e[last].key);
    double probe;
    if (scaledFirst != scaledLast) {
      // last - round((sl - sk) (last - first) / (sl - sf)), the ratio taken in
      // steps of 1/1024 and rounded half up.
      const double ratio = static_cast<double>(scaledLast - ScaledKey(key)) * (last - first) /
                           static_cast<double>(scaledLast - scaledFirst);
      probe = last - std::floor((std::floor(ratio * 1024.0) + 512.0) / 1024.0);
    } else {
      // Keys closer than the scale can tell apart would divide by zero above, so the middle is
      // probed instead.
      probe = (first + last) / 2;
    }
    // Every probe lies strictly inside the range, so each step narrows it.
    int p;
    // Needed for ordinary keys as well: with the four keys above, 0.26 gives probe 0, which is
    // raised to 1.
    if (!(probe >= first + 1))
      p = first + 1;
    else if (probe > last - 1)
      p = last - 1;
    else
      p = static_cast<int>(probe);
    if (e[p].key > key)
      last = p - 1;
    else
      first = p + 1;
  }
}

void CTopQualityList::InsertAt(int index, const Entry& entry) {
  const int count = entries_.GetSize();
  entries_.SetSize(count + 1);
  Entry* e = entries_.Data();
  // The ranges overlap, hence memmove; the data pointer is taken after SetSize because growing may
  // move the storage.
  std::memmove(e + index + 1, e + index, sizeof(Entry) * static_cast<std::size_t>(count - index));
  e[index] = entry;
}

void CTopQualityList::RemoveAt(int index) {
  const int count = entries_.GetSize();
  Entry* e = entries_.Data();
  std::memmove(e + index, e + index + 1, sizeof(Entry) * static_cast<std::size_t>(count - index - 1));
  entries_.SetSize(count - 1);
}

void CTopQualityList::Add(void* object, void*& evicted, bool secondPart, CQuality quality, CQuality bound) {
  evicted = nullptr;
  if (minQuality_.value >= quality.value) {
    evicted = object;
    return;
  }
  const Entry entry{object, quality.value, bound.value, bound.value * quality.value};
  const int count = entries_.GetSize();
  int position;
  if (!splitMode_) {
    position = FindInsertionPosition(entry.key, 0, count - 1);
  } else if (secondPart) {
    position = FindInsertionPosition(entry.key, splitIndex_ + 1, count - 1);
  } else {
    // The result may be splitIndex_ + 1, just past the first part; raising splitIndex_ then takes
    // the new entry in.
    position = FindInsertionPosition(entry.key, 0, splitIndex_);
    ++splitIndex_;
  }
  InsertAt(position, entry);
  // Not raised when entries leave, which keeps the early stop in GetBestQuality on the cautious
  // side.
  if (bound.value < minBound_) minBound_ = bound.value;
}

void* CTopQualityList::PopBest() {
  if (entries_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 70);
  void* object = entries_[entries_.GetSize() - 1].object;
  entries_.SetSize(entries_.GetSize() - 1);
  // Once the second part is empty, a pop takes from the first part and its end must follow.
  if (splitIndex_ > entries_.GetSize() - 1) splitIndex_ = entries_.GetSize() - 1;
  return object;
}

void* CTopQualityList::GetTop() const {
  if (entries_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 82);
  return entries_[entries_.GetSize() - 1].object;
}

CQuality CTopQualityList::GetTopQuality() const {
  return entries_.IsEmpty() ? CQuality(WORST_QUALITY) : CQuality(entries_[entries_.GetSize() - 1].quality);
}

bool CTopQualityList::HasLiveEntries() const {
  return !entries_.IsEmpty() && entries_[entries_.GetSize() - 1].quality > WORST_QUALITY;
}

// The best key need not carry the best quality: 0.6 with bound 1.0 has key 0.6, while 0.9 with
// bound 0.5 has key 0.45. The walk goes on until minBound_ times the result reaches the current
// key, here 0.45, because an entry with a smaller key cannot then have a larger quality. This
// rests on keys falling towards the front.
CQuality CTopQualityList::GetBestQuality() const {
  double result = WORST_QUALITY;
  for (int i = entries_.GetSize() - 1; i >= 0; --i) {
    const Entry& e = entries_[i];
    if (e.quality > result) result = e.quality;
    if (minBound_ * result >= e.key) break;
  }
  return result;
}

void CTopQualityList::Remove(const void* object) {
  for (int i = 0; i < entries_.GetSize(); ++i)
    if (entries_[i].object == object) {
      if (i <= splitIndex_) --splitIndex_;
      RemoveAt(i);
      return;
    }
}

void CTopQualityList::MoveToSecondPart(const void* object) {
  if (!splitMode_) CORV_INTERNAL_ERROR(kSource, 110);
  for (int i = 0; i <= splitIndex_; ++i)
    if (entries_[i].object == object) {
      // A copy is needed, since RemoveAt overwrites the slot.
      const Entry entry = entries_[i];
      RemoveAt(i);
      --splitIndex_;
      InsertAt(FindInsertionPosition(entry.key, splitIndex_ + 1, entries_.GetSize() - 1), entry);
      return;
    }
}

void CTopQualityList::SetMinQuality(CQuality quality) {
  if (minQuality_.value >= quality.value) return;
  if (splitMode_) CORV_INTERNAL_ERROR(kSource, 143);
  minQuality_ = quality;
  Corv::CFastArray<Entry, 20> retired;
  Corv::CFastArray<Entry, 20> kept;
  for (int i = entries_.GetSize() - 1; i >= 0; --i) {
    const Entry& e = entries_[i];
    // Retired objects stay in the queue and can still be popped, after the kept ones;
    // HasLiveEntries is false once only they remain.
    if (e.quality <= quality.value)
      retired.Add({e.object, WORST_QUALITY, WORST_QUALITY, WORST_QUALITY});
  }
  if (retired.IsEmpty()) return;
  for (const Entry& e : entries_)
    if (!(e.quality <= quality.value)) kept.Add(e);
  entries_ = retired;
  for (const Entry& e : kept) entries_.Add(e);
}

void CTopQualityList::SetSplitMode(bool on) {
  if (on == splitMode_) return;
  splitMode_ = on;
  if (on) {
    splitIndex_ = entries_.GetSize() - 1;
    return;
  }
  // Stable merge of the two sorted parts; on equal keys the second part's
  // entry goes first.
  Corv::CFastArray<Entry, 20> merged;
  const int count = entries_.GetSize();
  int a = 0, b = splitIndex_ + 1;
  while (a <= splitIndex_ || b < count) {
    // Going first in the array means being served later, so on equal keys the first part's entry
    // is popped before the second's.
    if (b >= count || (a <= splitIndex_ && entries_[a].key < entries_[b].key))
      merged.Add(entries_[a++]);
    else
      merged.Add(entries_[b++]);
  }
  entries_ = merged;
  splitIndex_ = -1;
}
