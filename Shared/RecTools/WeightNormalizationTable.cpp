/*
 * Looks up, edits, compares and archives score curves held in an ordered map whose 32-bit key
 * packs grapheme code and variant. A lookup goes from the exact pattern to its grapheme's curve,
 * and normalising ends at the default curve. Load and Store mirror each other field by field, so a
 * change to one needs the same change in the other. Both the archive path and Add admit only
 * curves of the table's length that never decrease, which the other methods rely on.
 */
#include "Shared/RecTools/WeightNormalizationTable.h"

#include "Shared/RecTools/PatternsManager.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "RecTools\\WeightNormalizationTable";
constexpr const char* kHeaderSource = "RecTools\\WeightNormalizationTable.h";

[[noreturn]] void BadArchive(const Corv::CArchive& archive) {
  Corv::GenerateCheck(Corv::ERR_BAD_ARCHIVE, archive.FileName());
}

// An i32 count of bytes that must follow in the archive.
Corv::i32 ReadByteCount(Corv::CArchive& archive) {
  Corv::i32 count = archive.ReadValue<Corv::i32>();
  if (count < 0) BadArchive(archive);
  // A negative remainder skips the size test, leaving only the sign check. Otherwise a corrupt
  // count is refused here, before a curve of that size is allocated.
  Corv::i64 left = archive.Stream().Remaining();
  if (left >= 0 && count > left) BadArchive(archive);
  return count;
}

// A curve of count bytes read from the archive.
CWeightNormalizationCurve ReadCurveBytes(Corv::CArchive& archive, Corv::i32 count) {
  CWeightNormalizationCurve curve(count);
  for (Corv::i32 i = 0; i < count; ++i) curve.SetValue(i, archive.ReadValue<Corv::u8>());
  if (!curve.IsValid()) BadArchive(archive);
  return curve;
}

void WriteCurveBytes(Corv::CArchive& archive, const CWeightNormalizationCurve& curve) {
  // Checked before this function writes its first byte, because ReadCurveBytes would refuse a
  // decreasing curve on the way back.
  if (!curve.IsValid()) CORV_INTERNAL_ERROR(kSource, 138);
  archive.WriteValue<Corv::i32>(curve.GetCount());
  for (Corv::i32 i = 0; i < curve.GetCount(); ++i) archive.WriteValue<Corv::u8>(curve.GetValue(i));
}

bool SameCurve(const CWeightNormalizationCurve& a, const CWeightNormalizationCurve& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (Corv::i32 i = 0; i < a.GetCount(); ++i)
    if (a.GetValue(i) != b.GetValue(i)) return false;
  return true;
}

} // namespace

CWeightNormalizationTable::CWeightNormalizationTable(Corv::i32 n) : length_(n), default_(n) {
  default_.SetLinear();
}

// The result points into the map, so it must not be kept across a Load or a CopyTo that replaces
// this table's curves.
const CWeightNormalizationCurve* CWeightNormalizationTable::Find(const CPatternId& key) const {
  auto found = curves_.find(KeyOf(key));
  if (found != curves_.end()) return &found->second;
  // The key already named the whole grapheme, so a second lookup would only repeat the first.
  if (key.Variant == CPatternId::AllVariants) return nullptr;
  found = curves_.find(KeyOf(CPatternId(key.Code, CPatternId::AllVariants)));
  return found != curves_.end() ? &found->second : nullptr;
}

Corv::u8 CWeightNormalizationTable::Normalize(Corv::i32 r, const CPatternId& key) const {
  const CWeightNormalizationCurve* curve = Find(key);
  return (curve != nullptr ? *curve : default_).GetValue(r);
}

void CWeightNormalizationTable::Add(const CPatternId& key, const CWeightNormalizationCurve& curve) {
  if (curve.GetCount() != length_ || !curve.IsValid()) CORV_INTERNAL_ERROR(kSource, 257);
  curves_.insert_or_assign(KeyOf(key), curve);
}

void CWeightNormalizationTable::Add(const CPatternId& key, const Corv::u8 (&curve)[500]) {
  if (length_ != 500) CORV_INTERNAL_ERROR(kHeaderSource, 136);
  CWeightNormalizationCurve copy(500);
  for (int i = 0; i < 500; ++i) copy.SetValue(i, curve[i]);
  // Going through the general Add applies the never-decreasing check to raw bytes too.
  Add(key, copy);
}

void CWeightNormalizationTable::CopyTo(CWeightNormalizationTable& other) const {
  if (&other == this) return;
  other.length_ = length_;
  other.default_ = default_;
  other.curves_ = curves_;
}

void CWeightNormalizationTable::Serialize(Corv::CArchive& archive) {
  if (archive.IsLoading())
    Load(archive);
  else if (archive.IsStoring())
    Store(archive);
  else
    CORV_INTERNAL_ERROR(kSource, 144);
}

void CWeightNormalizationTable::Load(Corv::CArchive& archive) {
  // Read into a fresh table, so that a failed load leaves this one as it was.
  const Corv::i32 n = archive.ReadValue<Corv::i32>();
  if (n < 0) BadArchive(archive);
  const Corv::i32 defaultCount = ReadByteCount(archive);
  // The length is stored twice, once for the table and once with the curve's bytes, and the two
  // must agree.
  if (defaultCount != n) BadArchive(archive);
  CWeightNormalizationCurve defaultCurve = ReadCurveBytes(archive, defaultCount);

  const Corv::i32 k = archive.ReadValue<Corv::i32>();
  if (k < 0) BadArchive(archive);
  std::map<Corv::u32, CWeightNormalizationCurve> curves;
  for (Corv::i32 i = 0; i < k; ++i) {
    CPatternId key;
    key.Code = static_cast<TGraphemeCode>(archive.ReadValue<Corv::u16>());
    key.Variant = archive.ReadValue<Corv::u16>();
    // Tested before the curve is read, so an entry with both a bad key and a bad curve reports the
    // corrupted patterns file.
    if (!key.IsValid()) RaisePatternsFileCorrupted(archive);
    const Corv::i32 length = archive.ReadValue<Corv::i32>();
    const Corv::i32 count = ReadByteCount(archive);
    if (count != length) BadArchive(archive);
    CWeightNormalizationCurve curve = ReadCurveBytes(archive, count);
    // Every curve of the table has its length.
    if (length != n) BadArchive(archive);
    // If a key occurs twice, the later entry wins and the table ends up with fewer than k curves.
    curves.insert_or_assign(KeyOf(key), std::move(curve));
  }
  length_ = n;
  default_ = std::move(defaultCurve);
  curves_ = std::move(curves);
}

void CWeightNormalizationTable::Store(Corv::CArchive& archive) const {
  archive.WriteValue<Corv::i32>(length_);
  WriteCurveBytes(archive, default_);
  archive.WriteValue<Corv::i32>(GetCurveCount());
  Corv::i32 written = 0;
  for (const auto& [key, curve] : curves_) {
    // Undoes KeyOf: key 0x0041FFFF is written as code 0x0041 and variant 0xFFFF. The map's order
    // makes equal tables produce equal bytes.
    archive.WriteValue<Corv::u16>(static_cast<Corv::u16>(key >> 16));
    archive.WriteValue<Corv::u16>(static_cast<Corv::u16>(key & 0xFFFF));
    archive.WriteValue<Corv::i32>(curve.GetCount());
    WriteCurveBytes(archive, curve);
    ++written;
  }
  if (written != GetCurveCount()) CORV_INTERNAL_ERROR(kSource, __LINE__);
}

bool CWeightNormalizationTable::operator==(const CWeightNormalizationTable& other) const {
  if (length_ != other.length_ || !SameCurve(default_, other.default_) || curves_.size() != other.curves_.size())
    return false;
  // Both maps are sorted by key and equal in size, so walking them in step pairs matching entries
  // and b cannot run past its end.
  for (auto a = curves_.begin(), b = other.curves_.begin(); a != curves_.end(); ++a, ++b)
    if (a->first != b->first || !SameCurve(a->second, b->second)) return false;
  return true;
}
