// The raster compare pass, generated and interpreted.
//
// Generated layout (d32: the absolute table offset, table in RDI):
//   offset 0  C3                       ret, the early-exit target
//   offset 1  33 C0                    xor eax, eax (the entry)
//   per run   0F B6 97 d32 2B C2       movzx edx, byte [rdi + base + s]; sub eax, edx
//             0F B6 97 d32 03 C2       movzx edx, byte [rdi + base + e]; add eax, edx
//   per exit  0F BF 97 d32 3B C2       movsx edx, word [rdi + a]; cmp eax, edx
//             0F 8E rel32              jle offset 0
//   end       C3                       ret
#include "Shared/RecTools/RasterCompareCode.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "corvel/Exception.h"
#include "os/ExecutableMemory.h"

#include <cstring>

namespace {

constexpr const char* kSource = "RecTools\\RasterCompareCode";
constexpr Corv::i32 kRunBytes = 18;
constexpr Corv::i32 kExitBytes = 15;

// The offset of the threshold after an exit row whose bytes end at base.
Corv::i32 ThresholdOffset(Corv::i32 base) { return (base + 1) & ~1; }

// Emits into the chunk's write view.
class CCodeWriter {
public:
  explicit CCodeWriter(Corv::u8* out) : out_(out) {}
  void Byte(Corv::u8 b) { out_[length_++] = b; }
  void Bytes(std::initializer_list<Corv::u8> bytes) {
    for (Corv::u8 b : bytes) Byte(b);
  }
  void D32(Corv::i32 value) {
    std::memcpy(out_ + length_, &value, 4);
    length_ += 4;
  }
  Corv::i32 Length() const { return length_; }

private:
  Corv::u8* out_;
  Corv::i32 length_ = 0;
};

} // namespace

Corv::i32 CRasterGeometry::TableSize() const {
  Corv::i32 size = 0;
  for (Corv::i32 r = 0; r < Height; ++r) {
    size += Width + 1;
    if (IsExitRow(r)) size = ThresholdOffset(size) + 2;
  }
  return (size + 3) & ~3;
}

Corv::i32 CRasterCompareCode::ReservedCodeSize(const CRasterGeometry& geometry) {
  return ((geometry.Width + 3) / 2 * kRunBytes - 3) * geometry.Height + 4;
}

CRasterCompareCode::CRasterCompareCode(const CRLEImage& image, const CRasterGeometry& geometry)
    : CRasterCompareCode(image, geometry, JitCodeEnabled.Get()) {}

CRasterCompareCode::CRasterCompareCode(const CRLEImage& image, const CRasterGeometry& geometry,
                                       bool generate, bool earlyExit)
    : image_(image), geometry_(geometry), earlyExit_(earlyExit ? 1 : 0) {
  if (geometry.Height < 1 || geometry.Height > 32 || geometry.Width < 1 || geometry.Width > 32)
    CORV_INTERNAL_ERROR(kSource, __LINE__);
  // The pass reads the table at every run end: the image must be the grid.
  if (!image_.IsNull()) {
    if (image_.GetHeight() != geometry.Height || image_.GetWidth() != geometry.Width || !image_.IsValid())
      CORV_INTERNAL_ERROR(kSource, __LINE__);
  }
  if (generate && CanGenerateJitCode()) {
    Generate();
  } else {
    routine_ = InterpretRasterCompare;
  }
  if (routine_ == nullptr) CORV_INTERNAL_ERROR(kSource, 24);
}

CRasterCompareCode::~CRasterCompareCode() {
  ReleaseJitCode(code_);
}

void CRasterCompareCode::Generate() {
  const Corv::i32 reserved = ReservedCodeSize(geometry_);
  // The length first, so that nothing is written past the reservation.
  Corv::i32 needed = 4;
  if (!image_.IsNull()) {
    const CRLERun* run = image_.GetRows();
    for (Corv::i32 r = 0; r < geometry_.Height; ++r, ++run) {
      for (; !IsEndOfRow(*run); ++run) needed += kRunBytes;
      if (earlyExit_ && geometry_.IsExitRow(r)) needed += kExitBytes;
    }
  } else if (earlyExit_) {
    for (Corv::i32 r = 0; r < geometry_.Height; ++r)
      if (geometry_.IsExitRow(r)) needed += kExitBytes;
  }
  if (needed > reserved) CORV_INTERNAL_ERROR(kSource, 194);

  CJitCode chunk = AllocJitCode(reserved);
  CCodeWriter out(chunk.Write);
  out.Byte(0xC3);
  out.Bytes({0x33, 0xC0});
  const CRLERun* run = image_.IsNull() ? nullptr : image_.GetRows();
  Corv::i32 base = 0;
  for (Corv::i32 r = 0; r < geometry_.Height; ++r) {
    if (run != nullptr) {
      for (; !IsEndOfRow(*run); ++run) {
        out.Bytes({0x0F, 0xB6, 0x97});
        out.D32(base + run->Start);
        out.Bytes({0x2B, 0xC2, 0x0F, 0xB6, 0x97});
        out.D32(base + run->End);
        out.Bytes({0x03, 0xC2});
      }
      ++run;
    }
    base += geometry_.Width + 1;
    if (geometry_.IsExitRow(r)) {
      Corv::i32 a = ThresholdOffset(base);
      if (earlyExit_) {
        out.Bytes({0x0F, 0xBF, 0x97});
        out.D32(a);
        out.Bytes({0x3B, 0xC2, 0x0F, 0x8E});
        out.D32(-(out.Length() + 4));
      }
      base = a + 2;
    }
  }
  out.Byte(0xC3);
  if (out.Length() != needed) {
    ReleaseJitCode(chunk.Run);
    CORV_INTERNAL_ERROR(kSource, 194);
  }
  Os::FlushInstructionCache(chunk.Run, static_cast<std::size_t>(reserved));
  code_ = chunk.Run;
  codeLength_ = out.Length();
  routine_ = reinterpret_cast<TRasterCompareRoutine>(const_cast<Corv::u8*>(chunk.Run + 1));
}

Corv::i32 InterpretRasterCompare(const Corv::u8* table, const CRasterCompareCode* code) {
  const CRasterGeometry& g = code->GetGeometry();
  const CRLEImage& image = code->GetImage();
  const CRLERun* run = image.IsNull() ? nullptr : image.GetRows();
  const bool earlyExit = code->IsEarlyExit();
  Corv::i32 sum = 0;
  Corv::i32 base = 0;
  for (Corv::i32 r = 0; r < g.Height; ++r) {
    if (run != nullptr) {
      for (; !IsEndOfRow(*run); ++run)
        sum += static_cast<Corv::i32>(table[base + run->End]) - table[base + run->Start];
      ++run;
    }
    base += g.Width + 1;
    if (g.IsExitRow(r)) {
      Corv::i32 a = ThresholdOffset(base);
      Corv::i16 threshold;
      std::memcpy(&threshold, table + a, sizeof threshold);
      if (earlyExit && sum <= threshold) return sum;
      base = a + 2;
    }
  }
  return sum;
}
