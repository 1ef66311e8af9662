#include "Shared/RecTools/ContourToRLEImageConvertor.h"

using Corv::i16;
using Corv::i32;

namespace {

constexpr const char* kUnit = "Shared/RecTools/ContourToRLEImageConvertor";
// A contour that reaches outside the image it is converted into.
constexpr int kOutsideLine = 90;

// Walks the steps of every contour of the image: down(y, x) at each +y step
// before it leaves row y, up(y, x) at each -y step once it has reached row y.
template <class Down, class Up> void ForEachVerticalStep(const CContourImage& image, Down&& down, Up&& up) {
  ForEachContour(image.OuterContours(), [&](CContour* c) {
    i32 x = c->GetStartPoint().x, y = c->GetStartPoint().y;
    const Corv::u8* steps = c->Steps();
    for (i32 i = 0; i < c->GetStepCount(); ++i) {
      switch (steps[i]) {
      case 0: ++x; break;
      case 2: --x; break;
      case 1:
        down(y, x);
        ++y;
        break;
      case 3:
        --y;
        up(y, x);
        break;
      default: CORV_INTERNAL_ERROR(kUnit, 89);
      }
    }
  });
}

} // namespace

CContourToRLEImageConvertor::CContourToRLEImageConvertor(i32 width, i32 height) : width_(width) {
  if (width < 1 || height < 1 || width >= RLE_MAX_SIZE || height >= RLE_MAX_SIZE)
    CORV_INTERNAL_ERROR(kUnit, kOutsideLine);
  rows_.SetSize(height);
}

CRLEImage& CContourToRLEImageConvertor::Convert(CRLEImage& result, const CContourImage& image) {
  const i32 height = rows_.GetSize();
  for (Row& r : rows_) r = Row{0, 0, nullptr};

  // Count the runs of each row: one per +y step.
  i32 total = 0;
  ForEachVerticalStep(
      image,
      [&](i32 y, i32 x) {
        if (y < 0 || y >= height || x < 0 || x > width_) CORV_INTERNAL_ERROR(kUnit, kOutsideLine);
        ++rows_[y].runs;
        ++total;
      },
      [](i32, i32) {});

  CRLEImageData* body = CRLEImageData::Allocate(height + total);
  body->Width = width_;
  body->Height = height;
  CRLEImage handle(body);
  CRLERun* place = body->Rows();
  for (Row& r : rows_) {
    r.place = place;
    place += r.runs;
    *place++ = RLE_END_OF_ROW;
  }
  state_ = 1;

  // Write the boundaries: +y steps from their row, -y steps into the row they reach.
  auto write = [this](i32 y, i32 x) {
    if (y < 0 || y >= rows_.GetSize()) CORV_INTERNAL_ERROR(kUnit, kOutsideLine);
    Row& r = rows_[y];
    if (r.written >= 2 * r.runs || x < 0 || x > width_) CORV_INTERNAL_ERROR(kUnit, kOutsideLine);
    CRLERun& run = r.place[r.written / 2];
    (r.written % 2 ? run.End : run.Start) = static_cast<i16>(x);
    ++r.written;
  };
  ForEachVerticalStep(image, write, [&](i32 y, i32 x) {
    if (y < 0 || y >= height) CORV_INTERNAL_ERROR(kUnit, kOutsideLine);
    write(y, x);
  });

  // Sort each row's boundaries; consecutive pairs are the runs.
  Corv::CFastArray<i16, 128> values;
  for (Row& r : rows_) {
    if (r.written != 2 * r.runs) CORV_INTERNAL_ERROR(kUnit, kOutsideLine);
    values.SetSize(static_cast<int>(r.written));
    for (Corv::u32 k = 0; k < r.written; ++k) values[k] = k % 2 ? r.place[k / 2].End : r.place[k / 2].Start;
    Corv::QuickSort(values.Data(), values.GetSize());
    for (Corv::u32 k = 0; k < r.runs; ++k) r.place[k] = {values[2 * k], values[2 * k + 1]};
  }
  state_ = 2;
  result_ = handle;
  result = handle;
  return result;
}

const CRLEImage& CContourToRLEImageConvertor::GetResult() const {
  if (state_ != 2) CORV_INTERNAL_ERROR(kUnit, 62);
  return result_;
}
