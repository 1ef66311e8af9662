/*
 * Checks a queue of object pointers ordered by key, the product of quality and bound, from single
 * rules up to a long random run against a model. Entries lie in ascending order and are served
 * from the end; in split mode a second part is served before the first. The Add helper is for
 * entries that must be accepted, while tests that expect or allow a refusal call the list's own
 * Add and look at the evicted pointer. PopAll empties a list to show its order of service. The
 * objects are mere addresses whose contents are never read.
 */
#include "Shared/StructAnalyzer/TopQualityList.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

// Distinct object addresses for the queue.
int g_objects[64];
// The index must be from 0 to 63. The model test turns an address back into its index by
// subtracting g_objects.
void* Obj(int i) { return &g_objects[i]; }

// A refused object would come back in evicted, so this helper fails the test on refusal. The
// second flag takes effect only in split mode; otherwise the entry joins the single part.
void Add(CTopQualityList& list, int i, double quality, double bound = BEST_QUALITY, bool second = false) {
  void* evicted = nullptr;
  list.Add(Obj(i), evicted, second, quality, bound);
  EXPECT_EQ(evicted, nullptr) << "object " << i;
}

std::vector<void*> PopAll(CTopQualityList& list) {
  std::vector<void*> order;
  while (!list.IsEmpty()) order.push_back(list.PopBest());
  return order;
}

} // namespace

TEST(TopQualityList, RefusesQualitiesAtOrBelowTheMinimum) {
  struct Case {
    double minimum, quality;
    bool refused;
  };
  // The minimum itself is refused: with 0.5, a quality of 0.5 comes back and 0.51 stays. The bound
  // is BEST_QUALITY throughout, so the quality alone decides.
  for (const Case& c : {Case{WORST_QUALITY, 0.0, true}, Case{0.5, 0.5, true}, Case{0.5, 0.4, true},
                        Case{0.5, 0.51, false}, Case{WORST_QUALITY, 1e-9, false}}) {
    CTopQualityList list(c.minimum);
    void* evicted = nullptr;
    list.Add(Obj(0), evicted, false, c.quality, BEST_QUALITY);
    // A refused object is handed back through evicted and is not counted, so the caller can tell
    // that the list did not take it.
    EXPECT_EQ(evicted, c.refused ? Obj(0) : nullptr) << c.minimum << " " << c.quality;
    EXPECT_EQ(list.GetCount(), c.refused ? 0 : 1);
  }
  Support::ExpectInternalError([] { CTopQualityList list(BEST_QUALITY); }, "TopQualityList", 11);
}

TEST(TopQualityList, ServesLargestKeyFirstAndLatestAmongEqualKeys) {
  CTopQualityList list(WORST_QUALITY);
  // The keys are 0.5, 0.5, 0.81 and 0.2 in the order added. Object 1 ties with object 0 and, being
  // later, is served before it.
  Add(list, 0, 0.5, 1.0);
  Add(list, 1, 1.0, 0.5); // the same key, added later
  Add(list, 2, 0.9, 0.9);
  Add(list, 3, 0.2, 1.0);
  EXPECT_EQ(list.GetTop(), Obj(2));
  // This is the quality of the top entry and not its key, which is 0.9 * 0.9 = 0.81.
  EXPECT_DOUBLE_EQ(list.GetTopQuality(), 0.9);
  EXPECT_EQ(PopAll(list), (std::vector<void*>{Obj(2), Obj(1), Obj(0), Obj(3)}));
  // On an empty list the top quality is WORST_QUALITY, whereas asking for the top object is an
  // internal error.
  EXPECT_EQ(list.GetTopQuality(), WORST_QUALITY);
  EXPECT_FALSE(list.HasLiveEntries());
  Support::ExpectInternalError([&] { list.GetTop(); }, "TopQualityList", 82);
}

TEST(TopQualityList, BestQualityLooksPastEntriesWithSmallBounds) {
  EXPECT_EQ(CTopQualityList(WORST_QUALITY).GetBestQuality(), WORST_QUALITY);
  // Both entries have the key 0.45 (0.9 * 0.5 and 0.45 * 1.0), so the one added last is on top.
  // The two rounds put the 0.9 first below and then on top; the best quality must be 0.9 in both.
  for (bool swap : {false, true}) {
    CTopQualityList list(WORST_QUALITY);
    Add(list, swap ? 1 : 0, swap ? 0.45 : 0.9, swap ? 1.0 : 0.5);
    Add(list, swap ? 0 : 1, swap ? 0.9 : 0.45, swap ? 0.5 : 1.0);
    EXPECT_DOUBLE_EQ(list.GetBestQuality(), 0.9);
  }
}

TEST(TopQualityList, SecondPartIsServedFirstAndSplitModeKeepsEveryEntry) {
  CTopQualityList list(WORST_QUALITY);
  Add(list, 0, 0.9);
  Add(list, 1, 0.8);
  list.SetSplitMode(true);
  Add(list, 2, 0.1, 1.0, true);
  Add(list, 3, 0.95);         // first part
  Add(list, 4, 0.2, 1.0, true);
  // Object 4 leads the second part with 0.2 and is on top although the first part holds 0.95.
  EXPECT_EQ(list.GetTop(), Obj(4));
  list.MoveToSecondPart(Obj(4)); // already there: nothing changes
  // Object 1 takes its key of 0.8 along and so becomes the best of the second part.
  list.MoveToSecondPart(Obj(1));
  EXPECT_EQ(list.GetTop(), Obj(1));
  list.Remove(Obj(3));
  // Leaving split mode merges the parts by key into 0.9, 0.8, 0.2, 0.1, object 3 being gone.
  // Switching on and off again with nothing added must not disturb that order.
  list.SetSplitMode(false);
  list.SetSplitMode(true);
  list.SetSplitMode(false);
  EXPECT_EQ(PopAll(list), (std::vector<void*>{Obj(0), Obj(1), Obj(4), Obj(2)}));
  // Split mode is off and the list is empty by now, and the move is an internal error.
  Support::ExpectInternalError([&] { list.MoveToSecondPart(Obj(0)); }, "TopQualityList", 110);
}

TEST(TopQualityList, MergeOfThePartsPutsTheSecondPartFirstOnEqualKeys) {
  CTopQualityList list(WORST_QUALITY);
  Add(list, 0, 0.5);
  list.SetSplitMode(true);
  Add(list, 1, 0.5, 1.0, true);
  list.SetSplitMode(false);
  // Sorted ascending with the second part's entry first: the first part's is served first.
  EXPECT_EQ(PopAll(list), (std::vector<void*>{Obj(0), Obj(1)}));
}

TEST(TopQualityList, RaisedMinimumRetiresEntriesBehindTheLiveOnes) {
  CTopQualityList list(WORST_QUALITY);
  Add(list, 0, 0.3);
  Add(list, 1, 0.7);
  Add(list, 2, 0.5);
  list.SetMinQuality(WORST_QUALITY); // not above the minimum: nothing happens
  EXPECT_EQ(list.GetCount(), 3);
  // The entries at or below 0.5, objects 0 and 2, are retired: they stay in the count, but only
  // object 1 is still live.
  list.SetMinQuality(0.5);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_TRUE(list.HasLiveEntries());
  EXPECT_EQ(list.PopBest(), Obj(1));
  // Two retired entries remain, so a list without live entries need not be empty.
  EXPECT_FALSE(list.HasLiveEntries());
  EXPECT_EQ(list.GetEntry(0).key, WORST_QUALITY);
  void* evicted = nullptr;
  // The raised minimum holds for later additions too, and 0.5 is not above it.
  list.Add(Obj(3), evicted, false, 0.5, 1.0);
  EXPECT_EQ(evicted, Obj(3));
  list.SetSplitMode(true);
  // The minimum may not be raised while the list is split.
  Support::ExpectInternalError([&] { list.SetMinQuality(0.6); }, "TopQualityList", 143);
}

TEST(TopQualityList, InsertionSearchIsAnUpperBoundOverAnyRange) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    CTopQualityList list(WORST_QUALITY);
    const int count = 1 + static_cast<int>(random() % 60);
    // Coarse keys make many ties.
    const int levels = round % 2 ? 5 : 1000;
    for (int i = 0; i < count; ++i) {
      void* evicted = nullptr;
      list.Add(Obj(i % 64), evicted, false, (1 + random() % levels) / double(levels), BEST_QUALITY);
    }
    std::vector<double> keys;
    for (int i = 0; i < list.GetCount(); ++i) keys.push_back(list.GetEntry(i).key);
    ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (int probe = 0; probe < 200; ++probe) {
      const int first = static_cast<int>(random() % count);
      // last runs from first - 1, an empty range whose answer is first, up to count - 1.
      const int last = first - 1 + static_cast<int>(random() % (count - first + 1));
      // Every third probe takes a key that is in the list, to hit ties. The others run from 0 to
      // just above 1, so they also fall below and above all the keys.
      const double key = probe % 3 == 0 ? keys[random() % count] : (random() % (levels + 2)) / double(levels);
      // The expected place is just past the equal keys. Inserting there puts a newcomer nearer the
      // end, which is why the latest of equal keys is served first.
      const int expected =
          static_cast<int>(std::upper_bound(keys.begin() + first, keys.begin() + last + 1, key) - keys.begin());
      ASSERT_EQ(list.FindInsertionPosition(key, first, last), expected)
          << "key " << key << " in [" << first << ", " << last << "]";
    }
  }
}

TEST(TopQualityList, UnclampedKeysNeverBreakTheQueue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  CTopQualityList list(WORST_QUALITY);
  // Quality and bound are both set to these values, so 1e300 gives a product that overflows to
  // infinity and 1e-300 one that underflows to 0. The test leaves open which values are accepted
  // and demands only that each accepted entry comes out again.
  const double qualities[] = {0.5, 1e300, nan, inf, 3e9, 0.25, -inf, 2.0, nan, 1e-300, 0.75};
  int added = 0;
  for (double q : qualities) {
    void* evicted = nullptr;
    list.Add(Obj(added), evicted, false, q, q);
    // The index moves on only after an acceptance, so a refused object's address is used again and
    // no object is in the list twice.
    added += evicted ? 0 : 1;
  }
  EXPECT_EQ(list.GetCount(), added);
  (void)list.GetBestQuality();
  EXPECT_EQ(PopAll(list).size(), static_cast<std::size_t>(added));
}

// The list against a plain model of two sorted parts under random adds,
// pops, removals, moves and switches of split mode.
TEST(TopQualityList, AgreesWithAPlainModelOfTwoSortedParts) {
  struct Item {
    void* object;
    double key;
  };
  auto insert = [](std::vector<Item>& part, Item item) {
    auto at = std::upper_bound(part.begin(), part.end(), item.key, [](double k, const Item& i) { return k < i.key; });
    part.insert(at, item);
  };
  std::mt19937 random(5);
  CTopQualityList list(WORST_QUALITY);
  std::vector<Item> first, second;
  bool split = false;
  // Each id is in exactly one of the two vectors, so no object is added twice, and removals and
  // moves name an object that is in the list.
  std::vector<int> free, used;
  for (int i = 0; i < 64; ++i) free.push_back(i);
  for (int step = 0; step < 20000; ++step) {
    // Out of ten, five are adds, two pops, and one each a removal, a move and a mode switch. With
    // all 64 ids in use, an add falls through to the pop branch.
    const int op = static_cast<int>(random() % 10);
    if (op < 5 && !free.empty()) {
      const int index = static_cast<int>(random() % free.size());
      const int id = free[index];
      free.erase(free.begin() + index);
      used.push_back(id);
      // Eighths times quarters are exact in binary, so equal keys are exactly equal, and the few
      // levels produce many ties.
      const double quality = (1 + random() % 8) / 8.0, bound = (1 + random() % 4) / 4.0;
      const bool toSecond = random() % 2 == 0;
      Add(list, id, quality, bound, toSecond);
      insert(split && toSecond ? second : first, {Obj(id), quality * bound});
    } else if (op < 7 && !list.IsEmpty()) {
      // The first part is served only when the second is empty; the best entry is at the back of
      // its part.
      std::vector<Item>& part = second.empty() ? first : second;
      ASSERT_EQ(list.PopBest(), part.back().object);
      const int id = static_cast<int>(static_cast<int*>(part.back().object) - g_objects);
      part.pop_back();
      used.erase(std::find(used.begin(), used.end(), id));
      free.push_back(id);
    } else if (op == 7 && !used.empty()) {
      const int id = used[random() % used.size()];
      list.Remove(Obj(id));
      for (auto* part : {&first, &second})
        part->erase(std::remove_if(part->begin(), part->end(), [&](const Item& i) { return i.object == Obj(id); }),
                    part->end());
      used.erase(std::find(used.begin(), used.end(), id));
      free.push_back(id);
    } else if (op == 8 && split && !used.empty()) {
      void* object = Obj(used[random() % used.size()]);
      list.MoveToSecondPart(object);
      auto found = std::find_if(first.begin(), first.end(), [&](const Item& i) { return i.object == object; });
      // An object not found here is already in the second part, where a move changes nothing.
      if (found != first.end()) {
        const Item item = *found;
        first.erase(found);
        insert(second, item);
      }
    } else if (op == 9) {
      split = !split;
      list.SetSplitMode(split);
      if (!split) {
        // A stable merge in which the second part goes first on equal keys.
        std::vector<Item> merged;
        std::merge(second.begin(), second.end(), first.begin(), first.end(), std::back_inserter(merged),
                   [](const Item& x, const Item& y) { return x.key < y.key; });
        first = merged;
        second.clear();
      }
    }
    // GetEntry counts through the first part and then the second, so the model is laid end to end
    // in that order and compared in full after every step.
    std::vector<Item> model = first;
    model.insert(model.end(), second.begin(), second.end());
    ASSERT_EQ(list.GetCount(), static_cast<int>(model.size())) << "step " << step;
    for (int i = 0; i < list.GetCount(); ++i) ASSERT_EQ(list.GetEntry(i).object, model[i].object) << "step " << step;
  }
}
