// Gap finder of a line and the gap-list measures.
//
//   CGapFinder            construction, Reset
//   FindWhiteCorridors    row-by-row corridor search over two record arrays
//   BuildGapsFromCorridors  sort, RemoveOverlapGaps, collapse leaning, edges
//   BuildGapsFromProjection the fallback: white columns of the united rows
//   CalculateBlackWidth   ink between the first and the last gap
//   EstimatePenWidth      mode of the short horizontal runs
//   QuickSortInts
#include "Shared/RecTools/GapFinder.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Shared/RecTools/GAPFIND";
constexpr Corv::i16 kEndMark = 32767;

CGapRecord MakeGap(Corv::i32 left, Corv::i32 right, Corv::i32 width) {
  CGapRecord g{};
  g.Left = static_cast<Corv::i16>(left);
  g.Right = static_cast<Corv::i16>(right);
  g.Width = static_cast<Corv::i16>(width);
  return g;
}

CGapRecord EndRecord() {
  CGapRecord g{};
  g.RowStart = kEndMark;
  g.RowEnd = kEndMark;
  return g;
}

} // namespace

CGapFinder::CGapFinder(const CRLEImage& image, Corv::i32 baselineRow, Corv::i32 xHeight)
    : image_(image), baselineRow_(baselineRow), xHeight_(xHeight) {
  if (xHeight < 1) CORV_INTERNAL_ERROR(kSource, 61);
  minWidth_ = std::max(xHeight / 3, 3);
  const Corv::i32 width = image.IsNull() ? 0 : image.GetWidth();
  maxCorridors_ = std::min(std::max(3 * width / xHeight, 20), 1000);
}

void CGapFinder::Reset(const CRLEImage& image) {
  image_ = image;
  gapCount_ = 0;
  corridorsFound_ = false;
  gaps_.RemoveAll();
}

bool CGapFinder::FindWhiteCorridors() {
  CORV_ASSERT(!image_.IsNull(), "CorvelKit/inc/Object", 624);
  const Corv::i32 width = image_.GetWidth();
  const Corv::i32 capacity = maxCorridors_ + 3;
  gaps_.RemoveAll();
  work_.RemoveAll();
  gaps_.Reserve(capacity);
  work_.Reserve(capacity);
  CGapRecord whole = MakeGap(-1, width + 1, width + 2);
  whole.RowStart = -1;
  whole.RowEnd = static_cast<Corv::i16>(width + 1);
  gaps_.Add(whole);
  gaps_.Add(EndRecord());

  const CRLERun* row = image_.GetRows();
  for (Corv::i32 y = 0, height = image_.GetHeight(); y < height; ++y) {
    const CGapRecord* current = gaps_.GetData();
    work_.RemoveAll();
    Corv::i32 kept = 0;
    Corv::i32 ws = -1;
    const CRLERun* run = row;
    for (;;) {
      const bool last = IsEndOfRow(*run);
      const Corv::i32 we = last ? kEndMark : run->Start;
      while (current->RowEnd <= ws) ++current;
      for (const CGapRecord* c = current; c->RowStart < we; ++c) {
        CGapRecord next{};
        next.Left = static_cast<Corv::i16>(std::max<Corv::i32>(ws, c->Left));
        next.Right = static_cast<Corv::i16>(std::min<Corv::i32>(we, c->Right));
        const Corv::i32 passage =
            std::min<Corv::i32>(we, c->RowEnd) - std::max<Corv::i32>(ws, c->RowStart);
        next.Width = static_cast<Corv::i16>(std::min<Corv::i32>(c->Width, passage));
        next.RowStart = static_cast<Corv::i16>(ws);
        next.RowEnd = static_cast<Corv::i16>(we);
        if (next.Left - next.Right > minWidth_) continue;
        if (++kept >= maxCorridors_) {
          gaps_.RemoveAll();
          work_.RemoveAll();
          corridorsFound_ = false;
          return false;
        }
        work_.Add(next);
      }
      if (last) break;
      ws = run->End;
      ++run;
    }
    work_.Add(EndRecord());
    gaps_.Swap(work_);
    row = run + 1;
  }
  work_.RemoveAll();
  corridorsFound_ = true;
  return true;
}

void CGapFinder::BuildGapsFromCorridors() {
  if (!corridorsFound_) CORV_INTERNAL_ERROR(kSource, 132);
  gapCount_ = gaps_.GetSize() - 1;
  gaps_.SetSize(gapCount_);
  Corv::QuickSort(gaps_.GetData(), gapCount_, [](const CGapRecord& a, const CGapRecord& b) {
    return a.Right != b.Right ? a.Right < b.Right : a.Left < b.Left;
  });
  RemoveOverlapGaps();

  // A leaning corridor and the gaps that start inside its opening keep only
  // their widest member.
  CGapRecord* g = gaps_.GetData();
  Corv::i32 out = 0;
  for (Corv::i32 i = 0; i < gapCount_;) {
    if (g[i].Right >= g[i].Left) {
      g[out++] = g[i++];
      continue;
    }
    Corv::i32 best = i;
    Corv::i32 maxLeft = g[i].Left;
    Corv::i32 j = i + 1;
    for (; j < gapCount_ && g[j].Right <= maxLeft; ++j) {
      maxLeft = std::max<Corv::i32>(maxLeft, g[j].Left);
      if (g[j].Extent() > g[best].Extent()) best = j;
    }
    g[out++] = g[best];
    i = j;
  }
  gapCount_ = out;
  gaps_.SetSize(gapCount_);
  ExtendGapsToImageEdges();
  corridorsFound_ = false;
}

void CGapFinder::BuildGapsFromProjection() {
  CORV_ASSERT(!image_.IsNull(), "CorvelKit/inc/Object", 624);
  const Corv::i32 width = image_.GetWidth();
  // The union of all rows, built in two buffers that swap roles; a union
  // never has more runs than the image has columns.
  Corv::CFastArray<CRLERun, 512> buffers;
  const Corv::i32 room = width / 2 + 2;
  buffers.SetSize(2 * room);
  CRLERun* united = buffers.Data();
  CRLERun* next = united + room;
  united[0] = RLE_END_OF_ROW;
  const CRLERun* row = image_.GetRows();
  for (Corv::i32 y = 0, height = image_.GetHeight(); y < height; ++y) {
    UniteRLERows(united, row, next);
    std::swap(united, next);
    row = SkipRLERows(row, 1);
  }
  gaps_.RemoveAll();
  Corv::i32 previousEnd = 0;
  for (const CRLERun* run = united; !IsEndOfRow(*run); ++run) {
    gaps_.Add(MakeGap(previousEnd, run->Start, run->Start - previousEnd));
    previousEnd = run->End;
  }
  gaps_.Add(MakeGap(previousEnd, width, width - previousEnd));
  gapCount_ = gaps_.GetSize();
  corridorsFound_ = false;
}

void CGapFinder::FindGaps() {
  if (FindWhiteCorridors())
    BuildGapsFromCorridors();
  else
    BuildGapsFromProjection();
}

void CGapFinder::RemoveOverlapGaps() {
  CGapRecord* g = gaps_.GetData();
  const Corv::i32 m = mergeDistance_;
  Corv::i32 out = 0;
  for (Corv::i32 i = 0; i < gapCount_;) {
    Corv::i32 j = i + 1;
    if (g[i].Extent() >= 0) {
      while (j < gapCount_ && g[j].Extent() < 0 && g[j].Right <= g[i].Right + m) ++j;
      g[out++] = g[i];
      i = j;
      continue;
    }
    while (j < gapCount_ && g[j].Extent() < 0 && g[j].Right <= g[i].Left + m) ++j;
    if (!(j < gapCount_ && g[j].Left <= g[i].Left + m)) g[out++] = g[i];
    ++i;
  }
  gapCount_ = out;
  gaps_.SetSize(gapCount_);
}

void CGapFinder::ExtendGapsToImageEdges() {
  if (gapCount_ < 1) CORV_INTERNAL_ERROR(kSource, 244);
  gaps_[0].Left = 0;
  gaps_[gapCount_ - 1].Right = static_cast<Corv::i16>(image_.GetWidth());
}

Corv::i32 CGapFinder::CalculateBlackWidth(const CGapRecord* gaps, Corv::i32 count) {
  if (count < 1) return 0;
  Corv::i32 black = gaps[count - 1].Right - gaps[0].Left;
  for (Corv::i32 i = 0; i < count; ++i) black -= std::max(gaps[i].Extent(), 0);
  if (black < 0) CORV_INTERNAL_ERROR(kSource, 308);
  return black;
}

Corv::rational EstimatePenWidth(const CRLEImage& image, Corv::i32 h) {
  const Corv::rational fallback = std::max(2, h / 10);
  // L = round(2h / 3), halves upward.
  const Corv::i32 bins = (4 * h + 3) / 6;
  if (image.IsNull() || bins < 1) return fallback;
  Corv::CFastArray<Corv::i32, 128> histogram;
  histogram.SetSize(bins);
  const CRLERun* run = image.GetRows();
  for (Corv::i32 y = 0, height = image.GetHeight(); y < height; ++y, ++run)
    for (; !IsEndOfRow(*run); ++run) {
      const Corv::i32 length = run->End - run->Start;
      if (length < bins) ++histogram[length];
    }
  Corv::i64 n = 0, sum = 0;
  for (Corv::i32 i = 0; i < bins; ++i) {
    n += histogram[i];
    sum += static_cast<Corv::i64>(i) * histogram[i];
  }
  if (n < h) return fallback;
  const Corv::i32 mean = static_cast<Corv::i32>((sum + n / 2) / n);
  auto at = [&](Corv::i32 i) -> Corv::i64 { return i >= 0 && i < bins ? histogram[i] : 0; };
  auto smoothed = [&](Corv::i32 i) {
    return at(i - 2) + 2 * at(i - 1) + 4 * at(i) + 2 * at(i + 1) + at(i + 2);
  };
  Corv::i32 best = mean / 2;
  for (Corv::i32 i = mean / 2 + 1; i < std::min(3 * mean / 2, bins); ++i)
    if (smoothed(best) < smoothed(i)) best = i;
  const Corv::i32 mode = std::min(best, 4 * bins / 5);
  const Corv::i32 r = std::max(mode / 4, 2);
  Corv::i64 weighted = 0, count = 0;
  for (Corv::i32 i = std::max(mode - r, 0); i < std::min(bins, mode + r); ++i) {
    weighted += static_cast<Corv::i64>(i) * histogram[i];
    count += histogram[i];
  }
  return count == 0 ? Corv::rational(0) : Corv::rational::safeMake(weighted, count);
}

void QuickSortInts(Corv::i32* values, Corv::i32 count) { Corv::QuickSort(values, count); }
