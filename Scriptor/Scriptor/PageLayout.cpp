/*
 * Turns the host's blocks into the page's working order and keeps the tables that link page lines,
 * blocks and host positions. The constructor gives every line a scale shift, evens the shifts out
 * over runs of joined lines, drops blocks without lines, cuts the rest into groups and lets
 * Reorder arrange them. Reorder rebuilds all the tables together, so their indices agree only
 * after it has run. AddWord and EnsureResultLine then use them to write into the blocks' results.
 */
#include "Scriptor/Scriptor/PageLayout.h"

#include "Scriptor/Scriptor/PageParams.h"

#include "corvel/Setup.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Scriptor/BlockLayoutOptimizer";

// Keep the host order: no chaining, no topmost choice.
Corv::CCacheSetup<bool> g_disableBlockReordering("Scribal\\Control", "DisableBlockReordering", false);

// The initial join value of a scale item: neighbouring lines stay joined
// until a block end, a height or shift break, or averaging ends the group.
constexpr Corv::u32 kInitialJoin = 1;

// h * 2^s (h divided by 2^-s, toward zero, for s < 0), in 64 bits.
Corv::i64 ScaleHeight(Corv::i64 h, Corv::i32 s) {
  // With a 32-bit height the cap of 30 keeps the product within 64 bits.
  if (s >= 0) return h * (Corv::i64{1} << std::min(s, 30));
  // Shifts of 62 or more are answered as 0 without forming the power of two.
  return -s >= 62 ? 0 : h / (Corv::i64{1} << -s);
}

IRecognizerParams* ParamsOf(const CRecognizerParamsPool* pool, const IRecognizerBlock* block) {
  return PageParams(pool, block->GetParamsId());
}

} // namespace

// A block without a line collection counts as having no lines, and the constructor drops it.
Corv::i32 BlockLineCount(const IRecognizerBlock* block) {
  const IRecognizerCollection* lines = block->GetTextLines();
  return lines ? lines->GetCount() : 0;
}

Corv::CRect BlockRegionRect(const IRecognizerBlock* block) {
  Corv::CPtr<IRecognizerBlockImage> region = block->GetRegion();
  CORV_ASSERT(region, "CorvelKit/inc/Object", 344);
  return region->GetBoundingRect();
}

Corv::i32 CPageLayout::BaseShift(Corv::i32 resolution) {
  // An unknown resolution (0 or less) is read as a working one.
  Corv::i32 shift = 0;
  // Counts the doublings needed to reach 295: 100 goes to 200 and 400, giving 2, while 300 gives
  // 0.
  for (Corv::i64 r = resolution; r > 0 && r < 295; r *= 2) ++shift;
  return shift;
}

Corv::i32 CPageLayout::MaxShiftOf(Corv::i32 width, Corv::i32 height) {
  // A source without pixels gives no room to scale.
  if (width <= 0 || height <= 0) return 0;
  // Finds the largest shift that keeps both sides below 32767. For 1000 by 2000, 2000 << 4 is
  // 32000 and fits, 2000 << 5 does not, so the answer is 4. A side that is already too large gives
  // 0.
  Corv::i32 k = 0;
  while ((Corv::i64{width} << (k + 1)) < 32767 && (Corv::i64{height} << (k + 1)) < 32767) ++k;
  return k;
}

// Picks the shift that brings the line height into a working range, starting from the page's shift
// s. The result may be negative, which means reduction, and is not yet capped by the image size.
Corv::i32 CPageLayout::LineShift(Corv::i32 textType, Corv::i32 xHeight, Corv::i32 s) {
  const Corv::i64 h = xHeight;
  // First brings the height down to 150 or less, then drops further enlargement while at least 30
  // remains. Height 40 with s = 2 gives 160, then 80, then 40, so 0 is returned. The second loop
  // never goes below 0; the first can.
  if (textType == 4) {
    while (ScaleHeight(h, s) > 150) --s;
    while (s > 0 && ScaleHeight(h, s - 1) >= 30) --s;
    return s;
  }
  Corv::i64 v = ScaleHeight(h, s);
  // Small lines get one extra doubling only, however small they are; a zero or negative height
  // lands here too.
  if (v <= 14) return s + 1;
  if (v < 60) return s;
  // Halves until the height is under 60: height 50 with s = 2 starts at 200, passes 100 and ends
  // at 50 with shift 0.
  do {
    --s;
    v /= 2;
  } while (v >= 60);
  return s;
}

// Breaks joins between unlike neighbours, then averages the shifts in each remaining run. Joins
// are only ever cleared here, never set.
void CPageLayout::GroupScaleItems(Corv::CArray<CLineScaleItem>& items) {
  const Corv::i32 n = items.GetSize();
  for (Corv::i32 i = 0; i + 1 < n; ++i) {
    const Corv::i64 a = items[i].XHeight, b = items[i + 1].XHeight;
    // Heights may differ by a factor of up to 1.8: 18 beside 10 stays joined (90 against 90), 19
    // beside 10 does not (95 against 90). 64-bit values keep the products from overflowing.
    if (5 * a > 9 * b || 5 * b > 9 * a || std::abs(items[i].Shift - items[i + 1].Shift) >= 2) items[i].JoinsNext = 0;
  }
  Corv::i32 g = 0;
  // A last item standing alone is not visited and keeps its shift, which BuildScaleItems has
  // already capped.
  while (g < n - 1) {
    Corv::i32 e = g;
    while (e < n - 1 && items[e].JoinsNext != 0) ++e;
    Corv::i64 sum = 0;
    for (Corv::i32 k = g; k <= e; ++k) sum += items[k].Shift;
    const Corv::i64 m = e - g + 1;
    // Rounds to nearest with halves away from zero: shifts 1 and 2 give 2, -1 and -2 give -2.
    const Corv::i32 average = static_cast<Corv::i32>(sum > 0 ? (sum + m / 2) / m : (sum - m / 2) / m);
    for (Corv::i32 k = g; k <= e; ++k) {
      // Outliers keep their own shift. For 0, 1, 2, 3 the average is 2, so the items become 0, 2,
      // 2, 2 and the join after the first is cleared. A lower MaxShift can split a run in the same
      // way.
      if (std::abs(items[k].Shift - average) <= 1) items[k].Shift = std::min(average, items[k].MaxShift);
      if (k > g && items[k].Shift != items[k - 1].Shift) items[k - 1].JoinsNext = 0;
    }
    // The next run starts after the end found before averaging, so pieces split off above are not
    // averaged again.
    g = e + 1;
  }
}

CPageLayout::CPageLayout(const Corv::CArray<IRecognizerBlock*>& blocks, Corv::IMemoryManager* memoryManager,
                         CRecognizerParamsPool* paramsPool)
    : MemoryManager(memoryManager), ParamsPool(paramsPool) {
  for (IRecognizerBlock* block : blocks) {
    CORV_ASSERT(block != nullptr, "CorvelKit/inc/Object", 624);
    Blocks.Add(block);
  }
  // Runs over all host blocks, empty ones included, because an empty block can still break the
  // join between its neighbours.
  BuildScaleItems();
  GroupScaleItems(ScaleItems);

  // Blocks with lines, and their places in the host array.
  Corv::CArray<IRecognizerBlock*> kept;
  // Maps a kept position to its host position: blocks with 2, 0 and 3 lines give 0 and 2. Empty
  // blocks added no scale items, so line indices stay valid after the removal.
  Corv::CArray<Corv::i32> hostIndices;
  for (Corv::i32 i = 0; i < Blocks.GetSize(); ++i) {
    if (BlockLineCount(Blocks[i]) == 0) continue;
    kept.Add(Blocks[i]);
    hostIndices.Add(i);
  }
  Blocks = std::move(kept);

  Corv::CArray<CBlockGroup> groups;
  Corv::i32 firstBlock = 0, firstLine = 0, lastLine = -1;
  for (Corv::i32 i = 0; i < Blocks.GetSize(); ++i) {
    lastLine += BlockLineCount(Blocks[i]);
    // Groups are cut only between blocks, so a break inside a block does not end one. With blocks
    // of 2 and 3 lines, items 1 and 4 are tested; the last block closes its group whatever its
    // join says.
    if (ScaleItems[lastLine].JoinsNext == 0 || i == Blocks.GetSize() - 1) {
      groups.Add({firstBlock, i, firstLine, lastLine, BlockRegionRect(Blocks[firstBlock]).top,
                  BlockRegionRect(Blocks[i]).bottom});
      firstBlock = i + 1;
      firstLine = lastLine + 1;
    }
  }
  Reorder(groups, hostIndices);
}

void CPageLayout::BuildScaleItems() {
  if (Blocks.IsEmpty()) return;
  const IRecognizerImageSource* firstSource = Blocks[0]->GetImageSource();
  CORV_ASSERT(firstSource != nullptr, "CorvelKit/inc/Object", 624);
  // The first block's resolution sets the starting shift for all blocks, while the cap below comes
  // from each block's own source.
  const Corv::i32 baseShift = BaseShift(firstSource->GetResolution());
  for (Corv::i32 b = 0; b < Blocks.GetSize(); ++b) {
    IRecognizerBlock* block = Blocks[b];
    const IRecognizerImageSource* source = block->GetImageSource();
    CORV_ASSERT(source != nullptr, "CorvelKit/inc/Object", 624);
    const Corv::i32 maxShift = MaxShiftOf(source->GetWidth(), source->GetHeight());
    IRecognizerParams* params = ParamsOf(ParamsPool, block);
    const Corv::i32 textType = params->GetTextType();
    if (const IRecognizerCollection* lines = block->GetTextLines()) {
      for (Corv::i32 i = 0; i < lines->GetCount(); ++i) {
        const ITextLineDescription* line = dynamic_cast<const ITextLineDescription*>(lines->GetItem(i));
        CORV_ASSERT(line != nullptr, "CorvelKit/inc/Object", 624);
        const Corv::i32 h = line->GetBaseline() - line->GetMeanLine();
        ScaleItems.Add({kInitialJoin, h, std::min(LineShift(textType, h, baseShift), maxShift), maxShift});
      }
    }
    // Leading blocks without lines have no earlier item whose join could be cleared.
    if (ScaleItems.IsEmpty()) continue;
    const bool last = b == Blocks.GetSize() - 1;
    // The test for the last block must precede Compatible, which would otherwise read past the
    // array. For a block without lines, the join cleared is that of an earlier block's last line.
    if ((PageParamsFlags(params) & (0x40 | 0x200)) != 0 || last || !Compatible(block, Blocks[b + 1]))
      ScaleItems.Last().JoinsNext = 0;
  }
}

bool CPageLayout::Compatible(IRecognizerBlock* block, IRecognizerBlock* next) const {
  IRecognizerParams* a = ParamsOf(ParamsPool, block);
  IRecognizerParams* b = ParamsOf(ParamsPool, next);
  if (a->GetTextType() != b->GetTextType()) return false;
  // Two different language objects still count as the same when the parameter pool says that the
  // two ids share a context.
  const bool sameLanguage = a->GetTextLanguage().get() == b->GetTextLanguage().get() ||
                            PageParamsShareContext(ParamsPool, block->GetParamsId(), next->GetParamsId());
  if (!sameLanguage) return false;
  if (a->GetTag() != b->GetTag()) return false;
  return (PageParamsFlags(a) & 0x100) == (PageParamsFlags(b) & 0x100);
}

void CPageLayout::Reorder(const Corv::CArray<CBlockGroup>& groups, const Corv::CArray<Corv::i32>& hostIndices) {
  // Group and line indices refer to these old arrays for the whole function; the members are
  // refilled in the new order.
  Corv::CArray<IRecognizerBlock*> blocks = std::move(Blocks);
  Corv::CArray<CLineScaleItem> items = std::move(ScaleItems);
  Blocks = {};
  ScaleItems = {};
  BlockOrigins.RemoveAll();
  LineBlocks.RemoveAll();
  BlockFirstLines.RemoveAll();

  Corv::CArray<CBlockGroup> remaining = groups;
  const bool keepHostOrder = g_disableBlockReordering.Get();
  auto append = [&](const CBlockGroup& group) {
    // Lines were numbered in kept-block order, so one running index serves all blocks of the
    // group.
    Corv::i32 line = group.FirstLine;
    for (Corv::i32 b = group.FirstBlock; b <= group.LastBlock; ++b) {
      const Corv::i32 newIndex = Blocks.GetSize();
      BlockOrigins.Add(hostIndices[b]);
      BlockFirstLines.Add(ScaleItems.GetSize());
      for (Corv::i32 n = BlockLineCount(blocks[b]); n > 0; --n) {
        LineBlocks.Add(newIndex);
        ScaleItems.Add(items[line++]);
      }
      Blocks.Add(blocks[b]);
    }
  };

  while (!remaining.IsEmpty()) {
    Corv::i32 pick = -1;
    if (keepHostOrder) {
      pick = 0;
    } else {
      // The strict comparison lets the earlier group win when tops are equal.
      for (Corv::i32 i = 0; i < remaining.GetSize(); ++i)
        if (pick < 0 || remaining[i].Top < remaining[pick].Top) pick = i;
    }
    if (pick < 0) CORV_INTERNAL_ERROR(kSource, 370);
    // Copied before the removal, which shifts the entries behind it.
    CBlockGroup current = remaining[pick];
    remaining.RemoveAt(pick);
    append(current);
    if (keepHostOrder) continue;
    // Chain the groups that continue the current one below it.
    for (;;) {
      IRecognizerBlock* last = blocks[current.LastBlock];
      Corv::i32 next = -1;
      Corv::i64 best = 0;
      for (Corv::i32 i = 0; i < remaining.GetSize(); ++i) {
        const Corv::i64 distance = static_cast<Corv::i64>(remaining[i].Top) - current.Bottom;
        IRecognizerBlock* first = blocks[remaining[i].FirstBlock];
        // Only a group starting 0 to 750 below the current bottom qualifies. With bottom 400, tops
        // 380, 450 and 1200 give -20, 50 and 800, so 450 is taken.
        if (distance < 0 || distance > 750) continue;
        if (first->GetImageSource() != last->GetImageSource() || first->GetBlockValue() != last->GetBlockValue())
          continue;
        // Unlike the topmost choice, equal distances go to the later group.
        if (next < 0 || distance <= best) {
          next = i;
          best = distance;
        }
      }
      if (next < 0) break;
      // The search goes on from the bottom and last block of the group just added.
      current = remaining[next];
      remaining.RemoveAt(next);
      append(current);
    }
  }
}

IRecognizerCollection* CPageLayout::EnsureResultLine(IRecognizerBlockResult* holder, Corv::i32 lineInBlock) {
  CORV_ASSERT(holder != nullptr, "CorvelKit/inc/Object", 624);
  IRecognizerCollection* lines = holder->GetTextLines();
  CORV_ASSERT(lines != nullptr, "CorvelKit/inc/Object", 624);
  // Fills every gap up to the wanted index: index 2 in an empty collection inserts three lines.
  // Existing lines are left alone, so repeated calls add nothing.
  while (lines->GetCount() <= lineInBlock) {
    Corv::CPtr<IRecognizerTextLine> line = Corv::CreateObject<IRecognizerTextLine>("RecognizerTextLine");
    lines->Insert(lines->GetCount(), line.get());
  }
  return lines;
}

IRecognizerTextWord* CPageLayout::InsertWord(IRecognizerBlockResult* holder, Corv::i32 lineInBlock,
                                             IRecognizerTextWord* previous) {
  IRecognizerCollection* lines = EnsureResultLine(holder, lineInBlock);
  Corv::CPtr<IRecognizerTextWord> word = Corv::CreateObject<IRecognizerTextWord>("RecognizerTextWord");
  IRecognizerTextLine* line = dynamic_cast<IRecognizerTextLine*>(lines->GetItem(lineInBlock));
  CORV_ASSERT(line != nullptr, "CorvelKit/inc/Object", 624);
  IRecognizerCollection* words = line->GetWords();
  CORV_ASSERT(words != nullptr, "CorvelKit/inc/Object", 624);
  // Without a previous word the new one goes to the front of the line, not to its end.
  Corv::i32 at = 0;
  if (previous != nullptr) {
    const Corv::IObject* wanted = previous;
    at = -1;
    for (Corv::i32 i = 0; i < words->GetCount(); ++i)
      if (words->GetItem(i) == wanted) at = i + 1;
    // The previous word must belong to this same line.
    if (at < 0) CORV_INTERNAL_ERROR(kSource, 103);
  }
  words->Insert(at, word.get());
  return word.get();
}

IRecognizerTextWord* CPageLayout::AddWord(Corv::i32 pageLine, IRecognizerTextWord* previous) {
  // Set before any result line or word is created, so that the module's allocations for them use
  // the layout's manager.
  Corv::CMemoryManagerSwitcher switcher(MemoryManager);
  CORV_ASSERT(pageLine >= 1 && pageLine <= LineBlocks.GetSize(), kSource, 104);
  const Corv::i32 block = LineBlocks[pageLine - 1];
  const Corv::i32 lineInBlock = pageLine - 1 - BlockFirstLines[block];
  return InsertWord(Blocks[block]->GetResult(), lineInBlock, previous);
}
