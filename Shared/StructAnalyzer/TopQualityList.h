// The priority queue of the searching generators. Each entry carries a
// quality (what the object is expected to be worth) and a bound (a factor for
// what may still be lost); entries are ordered by key = quality x bound and
// the largest key is taken first, the latest added first among equal keys.
// Entries at or below a minimum quality, which only rises, are refused. In
// split mode a second part is served before the first. Objects are not owned.
//
// Qualities come from description programs unclamped, so keys may be NaN or
// huge: the insertion search stays inside its range and ends on any keys.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "corvel/Containers.h"

class CTopQualityList {
public:
  // minQuality must be below BEST_QUALITY.
  explicit CTopQualityList(CQuality minQuality);

  // Queues object; evicted is null when it was queued, object when refused
  // (quality at or below the minimum). secondPart matters in split mode only.
  void Add(void* object, void*& evicted, bool secondPart, CQuality quality, CQuality bound);
  // Removes and returns the best entry's object; the list must not be empty.
  void* PopBest();
  // The best entry's object; the list must not be empty.
  void* GetTop() const;
  // The best entry's quality; WORST_QUALITY when empty.
  CQuality GetTopQuality() const;
  // Not empty, and the best entry's quality above WORST_QUALITY.
  bool HasLiveEntries() const;
  int GetCount() const { return entries_.GetSize(); }
  bool IsEmpty() const { return entries_.IsEmpty(); }
  // The largest quality among the entries (WORST_QUALITY when empty).
  CQuality GetBestQuality() const;
  // Removes the object's entry wherever it is; nothing when absent.
  void Remove(const void* object);
  // Split mode only: moves a first-part entry into the second part.
  void MoveToSecondPart(const void* object);
  // Raises the minimum; entries at or below it are retired to the front with key 0.
  void SetMinQuality(CQuality quality);
  void SetSplitMode(bool on);
  bool IsSplitMode() const { return splitMode_; }

  // The first index in [first, last] whose key is greater than key, last + 1
  // when there is none (first for an empty range); interpolation search.
  int FindInsertionPosition(double key, int first, int last) const;

  struct Entry {
    void* object;
    double quality;
    double bound;
    double key;
  };
  const Entry& GetEntry(int index) const { return entries_[index]; }

private:
  void InsertAt(int index, const Entry& entry);
  void RemoveAt(int index);

  CQuality minQuality_;
  Corv::CFastArray<Entry, 20> entries_;
  double minBound_ = BEST_QUALITY;
  bool splitMode_ = false;
  int splitIndex_ = -1;
};
