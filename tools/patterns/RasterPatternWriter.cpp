/*
 * Lays out raster patterns as a header, geometry, pattern tables, weights, ranges and optional
 * diff tables. BuildRasterTable makes the table of one pattern, and PutDiffTables turns a flat
 * list of pairs into nested index arrays. Ordered maps drive the ranges and diffs, because
 * positions in the file are implied by ascending codes. Section starts are noted while writing and
 * handed out if the caller asks for them.
 */
#include "tools/patterns/RasterPatternWriter.h"
#include "tools/patterns/WriterHelpers.h"

#include "corvel/Archive.h"
#include "corvel/File.h"

#include <algorithm>
#include <cstring>

namespace PatternTools {

namespace {

void PutRangeRecord(std::vector<Corv::u8>& out, const CRasterRangeRecord& record) {
  for (const auto& range : record.Ranges) {
    Put(out, range.Low);
    Put(out, range.High);
  }
}

bool SecondLower(const CRasterDiffPairRecord* a, const CRasterDiffPairRecord* b) {
  if (a->Second.Code != b->Second.Code) return a->Second.Code < b->Second.Code;
  // The signed comparison turns 0xFFFF, the mark for all variants, into -1, so it sorts ahead of
  // variant 0.
  return static_cast<Corv::i16>(a->Second.Variant) < static_cast<Corv::i16>(b->Second.Variant);
}

// Builds three index arrays over the record bytes: a maps a first code to its slots in b, b maps a
// slot to its records in c, and c holds the record offsets in data. A range ends where the next
// entry's begins.
void PutDiffTables(std::vector<Corv::u8>& out, const std::vector<CRasterDiffPairRecord>& diffs) {
  // Slot 0 of a grapheme: every variant; slot 1 + v: variant v.
  std::map<int, std::map<int, std::vector<const CRasterDiffPairRecord*>>> byFirst;
  for (const auto& d : diffs) {
    int slot = d.First.Variant == CPatternId::AllVariants ? 0 : 1 + d.First.Variant;
    byFirst[d.First.Code][slot].push_back(&d);
  }
  std::vector<Corv::i32> a(GraphemeCodesCount + 1);
  std::vector<Corv::i32> b;
  std::vector<Corv::i32> c;
  std::vector<Corv::u8> data;
  for (int code = 0; code < GraphemeCodesCount; ++code) {
    // Set before the test for a missing code, so a code without diffs gets an empty range, equal
    // to the start of the next one.
    a[code] = static_cast<Corv::i32>(b.size());
    auto found = byFirst.find(code);
    if (found == byFirst.end()) continue;
    // Slots run up to the highest one in use, gaps included. Diffs for all variants and for
    // variant 1 give slots 0 to 2, with slot 1 empty.
    const int slots = found->second.rbegin()->first + 1;
    for (int slot = 0; slot < slots; ++slot) {
      b.push_back(static_cast<Corv::i32>(c.size()));
      auto records = found->second[slot];
      // The stable sort keeps pairs with an equal second id in the order they were given.
      std::stable_sort(records.begin(), records.end(), SecondLower);
      for (const CRasterDiffPairRecord* d : records) {
        c.push_back(static_cast<Corv::i32>(data.size()));
        Put(data, static_cast<Corv::u16>(d->Second.Code));
        Put(data, d->Second.Variant);
        Put(data, d->Bias);
        Put(data, d->Divisor);
        Put(data, d->EstimateFactor);
        Put(data, d->Kind);
        // The term count is stored in one byte, which limits a pair to 255 terms.
        Put(data, static_cast<Corv::u8>(d->Terms.size()));
        for (auto [cell, weight] : d->Terms) {
          Put(data, cell);
          Put(data, weight);
        }
      }
    }
  }
  // Closing entries in a and b give the last code and the last slot an end.
  a[GraphemeCodesCount] = static_cast<Corv::i32>(b.size());
  b.push_back(static_cast<Corv::i32>(c.size()));
  // Empty arrays are not readable; an unused entry keeps them at one.
  if (c.empty()) c.push_back(0);
  for (const auto* array : {&a, &b, &c}) {
    Put(out, static_cast<Corv::i32>(array->size()));
    for (Corv::i32 v : *array) Put(out, v);
  }
  Put(out, static_cast<Corv::i32>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

} // namespace

// Needs Height rows of Width + 1 bytes, and a threshold at the index of each exit row.
std::vector<Corv::u8> BuildRasterTable(const CRasterGeometry& g, const CRasterPatternRecord& record) {
  std::vector<Corv::u8> table(static_cast<std::size_t>(g.TableSize()));
  std::size_t base = 0;
  for (int r = 0; r < g.Height; ++r) {
    for (int x = 0; x <= g.Width; ++x) table[base + x] = record.Rows[r][x];
    base += g.Width + 1;
    if (g.IsExitRow(r)) {
      // Thresholds start at an even offset. With width 16 and row 0 as an exit row, the row fills
      // bytes 0 to 16, byte 17 stays zero as padding, the threshold takes 18 and 19, and row 1
      // starts at 20.
      base = (base + 1) & ~std::size_t(1);
      std::memcpy(&table[base], &record.Thresholds[r], 2);
      base += 2;
    }
  }
  return table;
}

std::vector<Corv::u8> WriteRasterPatternFile(const CRasterPatternFile& file, CRasterFileLayout* layout) {
  CRasterFileLayout at;
  std::vector<Corv::u8> out;
  Put(out, RASTER_PATTERNS_MAGIC);
  Put(out, RASTER_PATTERNS_VERSION);
  Put(out, static_cast<Corv::i32>(file.Patterns.size()));
  // Paged files store a dense count of 0, whatever DenseCount holds.
  Put(out, file.Paged ? Corv::i32(0) : file.DenseCount);
  Put(out, file.WithDiffTables ? RASTER_FLAG_DIFF_TABLES : 0u);
  Put(out, Corv::u32(0));
  Put(out, file.Paged ? RASTER_RANGES_PAGED : RASTER_RANGES_DENSE);
  out.resize(out.size() + 12);

  const CRasterGeometry& g = file.Geometry;
  Put(out, g.Height);
  Put(out, g.Width);
  Put(out, g.Options);
  Put(out, g.RowMask);
  at.Patterns = out.size();
  for (const CRasterPatternRecord& p : file.Patterns) {
    Put(out, static_cast<Corv::u16>(p.Id.Code));
    Put(out, p.Id.Variant);
    Put(out, p.Multiplier);
    Put(out, p.Offset);
    std::vector<Corv::u8> table = BuildRasterTable(g, p);
    out.insert(out.end(), table.begin(), table.end());
  }

  at.Weights = out.size();
  PutWeightTable(out, file.Weights);

  at.Ranges = out.size();
  if (!file.Paged) {
    // Codes from DenseCount upwards are not written, even if Ranges has a record for them.
    for (int c = 0; c < file.DenseCount; ++c) {
      auto found = file.Ranges.find(c);
      PutRangeRecord(out, found != file.Ranges.end() ? found->second : CRasterRangeRecord{});
    }
  } else {
    PutRangeRecord(out, file.DefaultRange);
    Put(out, Corv::i32(GraphemeCodesCount));
    std::map<int, std::vector<std::pair<int, const CRasterRangeRecord*>>> pages;
    // A page covers 32 codes: code 70 goes to page 2 as bit 6. Ranges is ordered, so entries
    // within a page stay ascending.
    for (const auto& [code, record] : file.Ranges) pages[code / 32].push_back({code % 32, &record});
    // One bit per page, up to the highest page in use; without ranges there are no words at all.
    const int words = pages.empty() ? 0 : pages.rbegin()->first / 32 + 1;
    std::vector<Corv::u32> present(static_cast<std::size_t>(words));
    for (const auto& entry : pages) present[entry.first / 32] |= 1u << (entry.first % 32);
    Put(out, static_cast<Corv::i32>(words));
    for (Corv::u32 w : present) Put(out, w);
    for (const auto& [page, records] : pages) {
      Corv::u32 mask = 0;
      // The mask is written before the records and tells which codes of the page they belong to,
      // so their order must match the ascending bits.
      for (const auto& entry : records) mask |= 1u << entry.first;
      Put(out, mask);
      for (const auto& entry : records) PutRangeRecord(out, *entry.second);
    }
  }
  at.Diffs = out.size();
  if (file.WithDiffTables) PutDiffTables(out, file.Diffs);
  if (layout) *layout = at;
  return out;
}

} // namespace PatternTools
