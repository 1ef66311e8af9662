// The rough segmented compare code.
//
// Generated layout (d32: the byte f / 2, weights in RDI):
//   53 56 33 C0 33 DB               push rbx; push rsi; xor eax, eax; xor ebx, ebx
//   odd f   0F BE B7 d32 83 E6 0F 03 DE            low nibble into ebx
//   even f  0F BE 97 d32 81 E2 F0 00 00 00 03 C2   high nibble x 16 into eax
//   C1 E8 04 03 C3 2D imm32 5E 5B C3  shr eax, 4; add eax, ebx; sub eax, 7 n;
//                                     pop rsi; pop rbx; ret
#include "Shared/RecTools/SegmentedRoughCompareCode.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "corvel/Exception.h"
#include "os/ExecutableMemory.h"

#include <cstring>

using Corv::i32;
using Corv::u8;

CSegmentedRoughCompareCode::CSegmentedRoughCompareCode(const CSegmentedFeatureSet& set)
    : CSegmentedRoughCompareCode(set, JitCodeEnabled.Get()) {}

CSegmentedRoughCompareCode::CSegmentedRoughCompareCode(const CSegmentedFeatureSet& set, bool generate) {
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f)
    if (set.Has(f)) features_.Add(static_cast<Corv::u16>(f));
  routine_ = InterpretSegmentedRoughCompare;
  if (generate && CanGenerateJitCode()) Generate();
}

CSegmentedRoughCompareCode::~CSegmentedRoughCompareCode() {
  ReleaseJitCode(code_);
}

void CSegmentedRoughCompareCode::Generate() {
  const i32 n = features_.GetSize();
  const i32 reserved = ReservedCodeSize(n);
  CJitCode chunk = AllocJitCode(reserved);
  u8* out = chunk.Write;
  i32 at = 0;
  auto bytes = [&](std::initializer_list<u8> list) {
    for (u8 b : list) out[at++] = b;
  };
  auto d32 = [&](i32 v) {
    std::memcpy(out + at, &v, 4);
    at += 4;
  };
  bytes({0x53, 0x56, 0x33, 0xC0, 0x33, 0xDB});
  for (Corv::u16 f : features_) {
    if (f & 1) {
      bytes({0x0F, 0xBE, 0xB7});
      d32(f / 2);
      bytes({0x83, 0xE6, 0x0F, 0x03, 0xDE});
    } else {
      bytes({0x0F, 0xBE, 0x97});
      d32(f / 2);
      bytes({0x81, 0xE2, 0xF0, 0x00, 0x00, 0x00, 0x03, 0xC2});
    }
  }
  bytes({0xC1, 0xE8, 0x04, 0x03, 0xC3, 0x2D});
  d32(7 * n);
  bytes({0x5E, 0x5B, 0xC3});
  // At most 6 + 15 n + 13 bytes: the reservation always holds them.
  if (at > reserved) {
    ReleaseJitCode(chunk.Run);
    CORV_INTERNAL_ERROR("RecTools\\SegmentedRoughCompareCode", 165);
  }
  Os::FlushInstructionCache(chunk.Run, static_cast<std::size_t>(at));
  code_ = chunk.Run;
  codeLength_ = at;
  routine_ = reinterpret_cast<TSegmentedCompareRoutine>(const_cast<u8*>(chunk.Run));
}

i32 InterpretSegmentedRoughCompare(const u8* weights, const CSegmentedRoughCompareCode* code) {
  i32 sum = 0;
  for (i32 i = 0; i < code->GetFeatureCount(); ++i) {
    const Corv::u16 f = code->GetFeature(i);
    const u8 b = weights[f / 2];
    sum += ((f & 1) ? (b & 15) : (b >> 4)) - 7;
  }
  return sum;
}
