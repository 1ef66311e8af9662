/*
 * Collects blocks into one column and prepares their lines for extraction. AddBlock takes a block
 * only if it agrees with the first one and lies below the region so far; it then grows the region,
 * appends line records, and marks on them the objects and zones that touch each line. All this
 * works in page-image pixels. Process comes last and once, because it shifts the records into the
 * region's coordinates before handing them to CLineExtractor.
 */
#include "Scriptor/Scriptor/TextColumn.h"

#include "Scriptor/Scriptor/LineExtractor.h"
#include "Scriptor/Scriptor/PageParams.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Scriptor/COLUMN";

// Null and empty collections both come back as null, so callers need a single test.
const IRecognizerCollection* ZonesOf(const IRecognizerBlock* block) {
  const IRecognizerCollection* zones = block->GetZones();
  return zones && zones->GetCount() > 0 ? zones : nullptr;
}

// An item that lacks the wanted interface is an internal error, not skipped.
template <class I> const I* ItemAs(const IRecognizerCollection* collection, Corv::i32 i) {
  const I* item = dynamic_cast<const I*>(collection->GetItem(i));
  CORV_ASSERT(item != nullptr, "CorvelKit/inc/Object", 624);
  return item;
}

Corv::CPtr<IRecognizerBlockImage> RequiredRegion(Corv::CPtr<IRecognizerBlockImage> region) {
  CORV_ASSERT(region, "CorvelKit/inc/Object", 344);
  return region;
}

} // namespace

Corv::u32 TextStyleToLineFlags(Corv::i32 textStyle) {
  switch (textStyle) {
  case 0:
  case 1:
  case 4:
    return 0;
  case 2:
    return 0x100;
  case 3:
    return 0x200;
  default:
    CORV_INTERNAL_ERROR("Scriptor/texstyle", 29);
  }
}

// Region and ImageSource stay unset until the first block with lines arrives. The pool and the
// memory manager are kept as plain pointers and must outlive their use in AddBlock and Process.
CTextColumn::CTextColumn(Corv::i32 columnCounter, Corv::i32 firstBlockIndex, Corv::i32 pageLineIndex,
                         CRecognizerParamsPool* paramsPool, Corv::IMemoryManager* memoryManager)
    : ColumnCounter(columnCounter), FirstBlockIndex(firstBlockIndex), PageLineIndex(pageLineIndex),
      MemoryManager(memoryManager), ParamsPool(paramsPool) {}

// All refusals come before any change, so a refused block leaves the column as it was and can be
// offered to another one.
bool CTextColumn::AddBlock(IRecognizerBlock* block) {
  const IRecognizerCollection* lines = block->GetTextLines();
  if (lines == nullptr || lines->GetCount() == 0) return true;
  const IRecognizerParams* params = PageParams(ParamsPool, block->GetParamsId());
  Corv::CPtr<IRecognizerBlockImage> region = RequiredRegion(block->GetRegion());
  if (region->IsEmpty()) CORV_INTERNAL_ERROR(kSource, 59);
  if (Region) {
    if (block->GetImageSource() != ImageSource) return false;
    if (params->GetTextType() != TextType) return false;
    if (block->GetTextStyle() != TextStyle) return false;
    if (block->GetBlockValue() != BlockValue) return false;
    // Compared with the united region, zone bands included: if that ends at 500, a block starting
    // at 499 is refused and one at 500 is taken.
    if (region->GetBoundingRect().top < Region->GetBoundingRect().bottom) return false;
  }
  ReadBlockLines(block, region.get(), params);
  return true;
}

// The first block sets the values that AddBlock compares later ones with. ImageSource must be set
// before the steps below, which clip to its size.
void CTextColumn::ReadBlockLines(IRecognizerBlock* block, IRecognizerBlockImage* region,
                                 const IRecognizerParams* params) {
  if (!Region) {
    ImageSource = block->GetImageSource();
    CORV_ASSERT(ImageSource != nullptr, "CorvelKit/inc/Object", 624);
    TextType = params->GetTextType();
    TextStyle = block->GetTextStyle();
    BlockValue = block->GetBlockValue();
  }
  ExtendRegion(block, region, params);
  // The steps below touch only the records [first, end) of this block and measure them against the
  // block's own region, not the column's.
  const Corv::i32 first = Lines.GetSize();
  const IRecognizerCollection* lines = block->GetTextLines();
  for (Corv::i32 i = 0; i < lines->GetCount(); ++i)
    Lines.Add(CTextLineDescriptionExt(ItemAs<ITextLineDescription>(lines, i), block));
  const Corv::i32 end = Lines.GetSize();
  ReadObjectZones(first, end, block, region);
  ReadZoneCells(first, end, block, region);
  // Runs after ReadZoneCells because it also settles the kind of the cells made there.
  SetLineExtents(first, end, region);
  ++BlockCount;
}

// Where a zone overlaps the column, the region takes in the zone's full width on the shared rows.
// If the region ends at column 100 and a zone spanning 90 to 140 meets it on rows 20 to 30, those
// rows now reach 140. Zones are handled in order, so a later one meets the region already grown.
void CTextColumn::ExtendRegion(IRecognizerBlock* block, IRecognizerBlockImage* region,
                               const IRecognizerParams* params) {
  if (!Region)
    Region = RequiredRegion(region->Copy());
  else
    Region->Unite(region);
  const IRecognizerCollection* zones = ZonesOf(block);
  if (zones == nullptr) return;
  const Corv::i32 kind = params->GetKindCode();
  if (kind == 2 || kind == 11 || kind == 13 || kind == 14) return;
  const Corv::i32 width = ImageSource->GetWidth(), height = ImageSource->GetHeight();
  for (Corv::i32 z = 0; z < zones->GetCount(); ++z) {
    Corv::CPtr<IRecognizerBlockImage> zone = RequiredRegion(ItemAs<IBlockZone>(zones, z)->GetRegion());
    const Corv::CRect zr = zone->GetBoundingRect();
    // Intersecting changes the region it is called on, so the work is done on copies of the
    // column's region and of the zone.
    Corv::CPtr<IRecognizerBlockImage> meet = RequiredRegion(Region->Copy());
    meet->IntersectRegion(zone.get());
    if (meet->IsEmpty()) continue;
    Corv::CArray<Corv::CPtr<IRecognizerBlockImage>> parts;
    meet->GetParts(parts);
    // Separate parts get separate bands, so zone rows between them that do not meet the region are
    // not added.
    for (const Corv::CPtr<IRecognizerBlockImage>& part : parts) {
      const Corv::CRect pr = part->GetBoundingRect();
      Corv::CPtr<IRecognizerBlockImage> band = RequiredRegion(zone->Copy());
      band->IntersectRect({zr.left, pr.top, std::min(zr.right, width), std::min(pr.bottom, height)});
      Region->Unite(band.get());
    }
  }
}

// An object that cuts through a line's x-height band marks the line as skipped; one that reaches
// in from above or below is recorded in UpperZone or LowerZone. Only text styles 2 and 3 are
// affected.
void CTextColumn::ReadObjectZones(Corv::i32 first, Corv::i32 end, IRecognizerBlock* block,
                                  IRecognizerBlockImage* region) {
  const IRecognizerCollection* objects = block->GetObjects();
  if (objects == nullptr || objects->GetCount() == 0) return;
  const Corv::CRect br = region->GetBoundingRect();
  for (Corv::i32 o = 0; o < objects->GetCount(); ++o) {
    const IBlockObject* object = ItemAs<IBlockObject>(objects, o);
    Corv::CPtr<IRecognizerBlockImage> shape = RequiredRegion(object->GetRegion());
    if (!shape->Meets(br)) continue;
    Corv::CPtr<IRecognizerBlockImage> inside = RequiredRegion(shape->Copy());
    inside->IntersectRect(br);
    Corv::CRect r = inside->GetBoundingRect();
    // Two extra rows above and below let an object that just misses a line's limits still count.
    r.top -= 2;
    r.bottom += 2;
    const Corv::i32 value = object->GetValue();
    for (Corv::i32 k = first; k < end; ++k) {
      CTextLineDescriptionExt& line = Lines[k];
      if (CrossesLine(k, r, value, region)) {
        line.IsSkipped = 1;
        continue;
      }
      if (TextStyle != 2 && TextStyle != 3) continue;
      const Corv::i32 mid = (line.MeanLine + line.Baseline) / 2;
      // Limits the object to the line's rows and extends it to a block edge that is at most half
      // an x-height away. With an x-height of 30, an object starting 10 pixels from the left edge
      // is widened to that edge.
      auto clamped = [&] {
        Corv::CRect z = r;
        // The upper bound is never below the lower one, as std::clamp requires.
        z.top = std::clamp(z.top, line.TopLine, std::max(line.TopLine, line.BottomLine));
        z.bottom = std::clamp(z.bottom, line.TopLine, std::max(line.TopLine, line.BottomLine));
        const Corv::i32 half = (line.Baseline - line.MeanLine) / 2;
        if (z.left - br.left <= half) z.left = br.left;
        if (br.right - z.right <= half) z.right = br.right;
        return z;
      };
      // The side is chosen by the middle of the x-height band. With the middle at 115, an object
      // ending at 110 goes to the upper zone, while one covering 112 to 118 goes to neither.
      // Several objects on one side are united.
      if (line.TopLine < r.bottom && r.bottom < mid)
        line.UpperZone = UniteRects(line.UpperZone, clamped());
      else if (mid < r.top && r.top < line.BottomLine)
        line.LowerZone = UniteRects(line.LowerZone, clamped());
    }
  }
}

bool CTextColumn::CrossesLine(Corv::i32 record, const Corv::CRect& r, Corv::i32 value,
                              IRecognizerBlockImage* region) const {
  if (TextStyle != 2 && TextStyle != 3) return false;
  const CTextLineDescriptionExt& line = Lines[record];
  const Corv::i32 overlap = std::min(line.Baseline, r.bottom) - std::max(r.top, line.MeanLine);
  const Corv::i32 third = (line.Baseline - line.MeanLine) / 3;
  // For an x-height of 30 the limit is 10 rows in style 2 and 20 in style 3, so an overlap of 15
  // can cross a line only in style 2. The object's value must exceed the same limit.
  const Corv::i32 limit = TextStyle == 2 ? third : 2 * third;
  if (!(overlap > limit && value > limit)) return false;
  const Corv::CRect e = BandBox(line.MeanLine, line.Baseline, region);
  const Corv::CRect i = IntersectRects(r, e);
  // The object must also cover a tenth of the line's extent. The strict test matters for extents
  // under 10 pixels, where that tenth rounds to 0.
  return IsStrictRect(i) && i.right - i.left >= (e.right - e.left) / 10;
}

void CTextColumn::ReadZoneCells(Corv::i32 first, Corv::i32 end, IRecognizerBlock* block,
                                IRecognizerBlockImage* region) {
  const IRecognizerCollection* zones = ZonesOf(block);
  if (zones == nullptr) return;
  const Corv::CRect br = region->GetBoundingRect();
  for (Corv::i32 z = 0; z < zones->GetCount(); ++z) {
    const IBlockZone* zone = ItemAs<IBlockZone>(zones, z);
    if (zone->GetKind() == 2) continue;
    const Corv::i32 value = zone->GetValue();
    Corv::CPtr<IRecognizerBlockImage> shape = RequiredRegion(zone->GetRegion());
    for (Corv::i32 k = first; k < end; ++k) {
      CTextLineDescriptionExt& line = Lines[k];
      Corv::CRect b = BandBox(line.TopLine, line.BottomLine, shape.get());
      // A zone counts only if it reaches the rows between mean line and baseline; touching just
      // the ascent or descent is not enough.
      if (!IsStrictRect(b) || b.top > line.Baseline || b.bottom < line.MeanLine) continue;
      // Widened before the test against the block, so a zone ending one pixel short of the block's
      // edge still gives a cell.
      b.left -= 2;
      b.right += 2;
      if (IsStrictRect(IntersectRects(b, br))) line.ZoneCells.Add(CLineCell(b.left, b.right, value, 2, b));
    }
  }
}

// Replaces the host's line ends with the extent of the block's region between mean line and
// baseline, then sorts the zone cells by the end they touch. With Left at 100, a cell from 110 to
// 130 of value 15 is 10 away and becomes kind 0. The left end is tested first, and a cell near
// neither end keeps kind 2.
void CTextColumn::SetLineExtents(Corv::i32 first, Corv::i32 end, IRecognizerBlockImage* region) {
  for (Corv::i32 k = first; k < end; ++k) {
    CTextLineDescriptionExt& line = Lines[k];
    const Corv::CRect e = BandBox(line.MeanLine, line.Baseline, region);
    line.Left = e.left;
    line.Right = e.right;
    for (CLineCell& c : line.ZoneCells) {
      if (c.Left - line.Left < c.Value && c.Right > line.Left)
        c.Kind = 0;
      else if (line.Right - c.Right < c.Value && c.Left < line.Right)
        c.Kind = 1;
    }
  }
}

// Works on a copy, since IntersectRect would cut the caller's region.
Corv::CRect CTextColumn::BandBox(Corv::i32 top, Corv::i32 bottom, const IRecognizerBlockImage* region) const {
  Corv::CPtr<IRecognizerBlockImage> band = RequiredRegion(region->Copy());
  band->IntersectRect({0, top, ImageSource->GetWidth(), bottom});
  return band->GetBoundingRect();
}

void CTextColumn::Process() {
  CORV_ASSERT(Region, "CorvelKit/inc/Object", 344);
  const Corv::CRect cr = Region->GetBoundingRect();
  for (CTextLineDescriptionExt& line : Lines) {
    // Both values are still in page coordinates here, so this check has to precede the shift.
    if (line.BottomLine > cr.bottom) CORV_INTERNAL_ERROR(kSource, 349);
    // With the region's corner at (40, 300), a baseline at 350 becomes 50. Region itself is not
    // moved.
    line.Shift(-cr.left, -cr.top);
  }
  const Corv::u32 flags = TextStyleToLineFlags(TextStyle);
  CLineExtractor extractor(Lines, flags, MemoryManager);
  extractor.ExtractLines(ImageSource, Region, BlockValue);
}
