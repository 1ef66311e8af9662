/*
 * Orders, merges and trims recognition alternatives. MergeDuplicates sorts the working array,
 * folds records of one Code into the best of them through MergeEstimates and cuts off low
 * qualities. CRecResult is the fixed-size counterpart: AddVariant keeps one record per code, and
 * InsertVariant places each by descending quality. Both paths merge from the better record's side,
 * because MergeEstimates accepts only a source that is not better than its target.
 */
#include "Shared/RecTools/RECRESLT.h"

#include <cstring>

namespace {

const char* const kSource = "RecTools\\RECRESLT";

using Corv::u16;

// Takes estimate and variant number of one classifier kind from another record.
void TakeEstimate(CRecVariant& to, const CRecVariant& from, u16 kind) {
  switch (kind) {
  case CRecVariant::RVF_Raster:
    to.RasterEstimate = from.RasterEstimate;
    to.SetRasterVariant(from.GetRasterVariant());
    break;
  case CRecVariant::RVF_Contour:
    to.ContourEstimate = from.ContourEstimate;
    to.ContourVariant = from.ContourVariant;
    break;
  case CRecVariant::RVF_Vector:
    to.VectorEstimate = from.VectorEstimate;
    to.VectorVariant = from.VectorVariant;
    break;
  case CRecVariant::RVF_Segmented:
    to.SegmentedEstimate = from.SegmentedEstimate;
    to.SegmentedVariant = from.SegmentedVariant;
    break;
  }
}

u16 EstimateOf(const CRecVariant& v, u16 kind) {
  switch (kind) {
  case CRecVariant::RVF_Raster: return v.RasterEstimate;
  case CRecVariant::RVF_Contour: return v.ContourEstimate;
  case CRecVariant::RVF_Vector: return v.VectorEstimate;
  case CRecVariant::RVF_Segmented: return v.SegmentedEstimate;
  }
  return 0;
}

constexpr u16 kMergedKinds[] = {CRecVariant::RVF_Raster, CRecVariant::RVF_Contour, CRecVariant::RVF_Vector,
                                CRecVariant::RVF_Segmented};

// Whether a goes before b in the order of CRecVariants::Sort.
bool GoesBefore(const CRecVariant& a, const CRecVariant& b) {
  if (a.Quality != b.Quality) return a.Quality > b.Quality;
  if (a.Has(CRecVariant::RVF_Struct) && b.Has(CRecVariant::RVF_Struct)) return a.StructWeight > b.StructWeight;
  constexpr u16 kinds[] = {CRecVariant::RVF_Contour, CRecVariant::RVF_Vector, CRecVariant::RVF_Raster};
  // The first kind both records carry decides even on a tie: with equal contour estimates the
  // vector estimates are not consulted, and the answer is false both ways.
  for (u16 kind : kinds)
    if (a.Has(kind) && b.Has(kind)) return EstimateOf(a, kind) < EstimateOf(b, kind);
  return false;
}

} // namespace

void CRecVariant::MergeEstimates(const CRecVariant& other) {
  if (Quality < other.Quality) CORV_INTERNAL_ERROR(kSource, 99);
  if (Code != other.Code) CORV_INTERNAL_ERROR(kSource, 100);

  // Flags is compared as a whole word, so the lower estimate wins only between records that carry
  // this single kind and nothing else. Two raster-only records of equal quality with estimates 90
  // and 70 end with 70.
  if (Quality == other.Quality)
    for (u16 kind : kMergedKinds)
      if (Flags == kind && other.Flags == kind && EstimateOf(other, kind) < EstimateOf(*this, kind))
        TakeEstimate(*this, other, kind);

  for (u16 kind : kMergedKinds)
    if (!Has(kind) && other.Has(kind)) {
      TakeEstimate(*this, other, kind);
      Flags |= kind;
    }

  if (!Has(RVF_Combined) && other.Has(RVF_Combined)) {
    CombinedEstimate = other.CombinedEstimate;
    Flags |= RVF_Combined;
  }

  if (!Has(RVF_Struct) && other.Has(RVF_Struct)) {
    Flags |= RVF_Struct;
    StructWeight = other.StructWeight;
    StructPattern = other.StructPattern;
    StructCutOffQuality = other.StructCutOffQuality;
    StructResult = other.StructResult;
    SetStructBits(other.GetStructBits());
    std::memcpy(StructExtent, other.StructExtent, sizeof StructExtent);
  }
}

void CRecVariants::Sort() {
  const int n = GetSize();
  if (n < 2) return;

  // Indices inline up to 100 records.
  int inlineIndices[100];
  int* indices = inlineIndices;
  if (n > 100) indices = static_cast<int*>(Corv::doAlloc(sizeof(int) * static_cast<std::size_t>(100 + std::max(n - 100, 100))));

  CRecVariant* records = Data();
  for (int i = 0; i < n; ++i) {
    const int key = i;
    int j = i - 1;
    // Insertion over indices, so no record moves yet; stopping at a tie keeps equal records in
    // arrival order.
    while (j >= 0 && GoesBefore(records[key], records[indices[j]])) {
      indices[j + 1] = indices[j];
      --j;
    }
    indices[j + 1] = key;
  }

  // Position i receives the record indices[i]: follow each cycle once.
  for (int i = 0; i < n; ++i) {
    if (indices[i] == i) continue;
    // With indices {2, 0, 1}, record 0 is saved, place 0 takes record 2, place 2 takes record 1,
    // and place 1 takes the saved one. Each filled place gets indices[j] = j, so the outer loop
    // skips it later.
    const CRecVariant first = records[i];
    int j = i;
    while (indices[j] != i) {
      const int k = indices[j];
      records[j] = records[k];
      indices[j] = j;
      j = k;
    }
    records[j] = first;
    indices[j] = j;
  }

  if (indices != inlineIndices) Corv::doFree(indices);
}

void CRecVariants::MergeDuplicates(Corv::i32 threshold) {
  Sort();
  const int n = GetSize();
  CRecVariant* records = Data();
  for (int i = 0; i < n; ++i) records[i].Votes = 0;
  for (int i = 0; i < n; ++i) {
    if (records[i].Votes) continue;
    for (int j = i + 1; j < n; ++j)
      if (!records[j].Votes && records[j].Code == records[i].Code) {
        // Sorting put the better record at i, which satisfies the quality check in MergeEstimates.
        records[i].MergeEstimates(records[j]);
        records[j].Votes = 1;
      }
  }
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    // Qualities descend, so no later record can reach the threshold. Since kept never exceeds i,
    // compacting in place overwrites only records already read.
    if (records[i].Quality < threshold) break;
    if (!records[i].Votes) records[kept++] = records[i];
  }
  SetSize(kept);
}

CRecVariant* CRecResult::InsertVariant(const CRecVariant& v) {
  int position = 0;
  while (position < Count && Variants[position].Quality >= v.Quality) ++position;
  if (position >= MaxVariants) return nullptr;
  // A full list gives up its last place: Count drops to 12 and the 13th record is overwritten.
  if (Count > MaxVariants - 1) Count = MaxVariants - 1;
  for (int i = Count; i > position; --i) Variants[i] = Variants[i - 1];
  Variants[position] = v;
  ++Count;
  return &Variants[position];
}

void CRecResult::AddVariant(const CRecVariant& v) {
  int found = 0;
  while (found < Count && Variants[found].Code != v.Code) ++found;
  if (found == Count) {
    InsertVariant(v);
    return;
  }
  // An equal or lower newcomer is discarded together with its estimates.
  if (Variants[found].Quality >= v.Quality) return;
  // Copied before the shift below overwrites it; its estimates go into the replacement afterwards.
  const CRecVariant old = Variants[found];
  for (int i = found; i + 1 < Count; ++i) Variants[i] = Variants[i + 1];
  --Count;
  CRecVariant* inserted = InsertVariant(v);
  // The removal left at most 12 records, so InsertVariant has a free place.
  if (!inserted) CORV_INTERNAL_ERROR(kSource, 24);
  inserted->MergeEstimates(old);
}

CRecVariant* CRecResult::FindVariant(Corv::i16 code) {
  for (int i = 0; i < Count; ++i)
    if (Variants[i].Code == code) return &Variants[i];
  return nullptr;
}

const CRecVariant* CRecResult::FindVariant(Corv::i16 code) const {
  return const_cast<CRecResult*>(this)->FindVariant(code);
}

void CRecResult::CopyFrom(const CRecVariants& a) {
  // Takes the first 13 in array order without sorting, so the best-first order InsertVariant needs
  // must already hold in a.
  Count = std::min(a.GetSize(), MaxVariants);
  for (int i = 0; i < Count; ++i) Variants[i] = a[i];
}
