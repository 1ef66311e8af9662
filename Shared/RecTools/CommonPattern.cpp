// The contour nearest-pattern search.
//
//   penalty table     generated at compile time from the eight weights
//   interpreter       the distance in groups of ten with early exits
//   template          x86-64 code emitted once per process; the offsets of
//                     its table displacements are recorded as it is emitted
//   routines          per features a patched copy of the template
//
// Generated code (System V call: RDI first pattern, ESI n >= 1, RDX the
// address of the best distance B; returns in EAX the patterns remaining when
// the best was taken, n + 1 when none was):
//   53                       push rbx
//   49 B8 imm64              mov r8, penalty table
//   44 8B 0A                 mov r9d, [rdx]              B
//   89 F0 FF C0              mov eax, esi; inc eax
//   loop:
//   44 89 C9 F7 D9 31 DB     mov ecx, r9d; neg ecx; xor ebx, ebx
//   per feature k:
//   8A 5F (4 + k)            mov bl, [rdi + 4 + k]       the code
//   41 03 8C 98 d32          add ecx, [r8 + rbx*4 + off[k]]
//   0F 8D rel32              jge next (after odd k up to 71, and after 73)
//   44 01 C9 41 89 C9 89 F0  add ecx, r9d; mov r9d, ecx; mov eax, esi
//   next:
//   48 83 C7 4E FF CE        add rdi, 78; dec esi
//   0F 85 rel32              jne loop
//   44 89 0A 5B C3           mov [rdx], r9d; pop rbx; ret
#include "Shared/RecTools/CommonPattern.h"

#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "corvel/Exception.h"
#include "os/ExecutableMemory.h"

#include <array>
#include <cstring>
#include <mutex>

using Corv::i32;
using Corv::u8;

namespace {

constexpr const char* kSource = "RecTools\\CommonPattern";
constexpr i32 kFeatures = CContourFeatures::Count;
constexpr i32 kReservedTemplate = 1233;

struct CPenaltyRows {
  Corv::u32 Rows[CONTOUR_PENALTY_ROWS][CONTOUR_CODE_COUNT];
};
constexpr CPenaltyRows MakePenalties() {
  constexpr Corv::u32 num[CONTOUR_CODE_COUNT] = {0, 1, 1, 5, 1, 2, 5, 1};
  constexpr Corv::u32 den[CONTOUR_CODE_COUNT] = {1, 16, 10, 32, 4, 5, 8, 1};
  CPenaltyRows p{};
  for (int r = 0; r < CONTOUR_PENALTY_ROWS; ++r) {
    const Corv::u32 f = static_cast<Corv::u32>(32 - r);
    for (int c = 0; c < CONTOUR_CODE_COUNT; ++c) p.Rows[r][c] = f * f * num[c] / den[c];
  }
  return p;
}
constexpr CPenaltyRows kPenalties = MakePenalties();

// The byte offset of feature value f's row.
i32 RowOffset(u8 f) { return (32 - f) * CONTOUR_CODE_COUNT * 4; }

class CEmitter {
public:
  explicit CEmitter(u8* out) : out_(out) {}
  void Bytes(std::initializer_list<u8> bytes) {
    for (u8 b : bytes) Put(b);
  }
  void D32(i32 v) {
    for (int i = 0; i < 4; ++i) Put(static_cast<u8>(static_cast<Corv::u32>(v) >> (8 * i)));
  }
  void D64(Corv::u64 v) {
    for (int i = 0; i < 8; ++i) Put(static_cast<u8>(v >> (8 * i)));
  }
  void PatchRel32(i32 at, i32 target) {
    const i32 rel = target - (at + 4);
    std::memcpy(out_ + at, &rel, 4);
  }
  i32 Length() const { return length_; }

private:
  void Put(u8 b) {
    if (length_ >= kReservedTemplate) CORV_INTERNAL_ERROR(kSource, 713);
    out_[length_++] = b;
  }
  u8* out_;
  i32 length_ = 0;
};

struct CTemplate {
  std::mutex Lock;
  const u8* Code = nullptr;
  i32 Size = 0;
  std::array<i32, kFeatures> Displacements{};
};
CTemplate& Template() {
  static CTemplate t;
  return t;
}

// Emits the template into a reserved chunk; records the displacements.
void Emit(u8* out, std::array<i32, kFeatures>& displacements, i32& size) {
  CEmitter e(out);
  e.Bytes({0x53, 0x49, 0xB8});
  e.D64(reinterpret_cast<Corv::u64>(&ContourPenaltyTable[0][0]));
  e.Bytes({0x44, 0x8B, 0x0A, 0x89, 0xF0, 0xFF, 0xC0});
  const i32 loop = e.Length();
  e.Bytes({0x44, 0x89, 0xC9, 0xF7, 0xD9, 0x31, 0xDB});
  i32 exits[kFeatures];
  i32 exitCount = 0;
  for (i32 k = 0; k < kFeatures; ++k) {
    e.Bytes({0x8A, 0x5F, static_cast<u8>(4 + k), 0x41, 0x03, 0x8C, 0x98});
    displacements[static_cast<std::size_t>(k)] = e.Length();
    e.D32(0);
    if (k % 2 == 1) {
      e.Bytes({0x0F, 0x8D});
      exits[exitCount++] = e.Length();
      e.D32(0);
    }
  }
  e.Bytes({0x44, 0x01, 0xC9, 0x41, 0x89, 0xC9, 0x89, 0xF0});
  const i32 next = e.Length();
  e.Bytes({0x48, 0x83, 0xC7, static_cast<u8>(CONTOUR_PATTERN_SIZE), 0xFF, 0xCE, 0x0F, 0x85});
  e.D32(0);
  e.PatchRel32(e.Length() - 4, loop);
  e.Bytes({0x44, 0x89, 0x0A, 0x5B, 0xC3});
  for (i32 i = 0; i < exitCount; ++i) e.PatchRel32(exits[i], next);
  size = e.Length();
}

using TRoutine = i32 (*)(const u8* first, i32 n, i32* best);

} // namespace

const Corv::u32 ContourPenaltyTable[CONTOUR_PENALTY_ROWS][CONTOUR_CODE_COUNT] = {
#define SCRIPTOR_PENALTY_ROW(r)                                                                               \
  {kPenalties.Rows[r][0], kPenalties.Rows[r][1], kPenalties.Rows[r][2], kPenalties.Rows[r][3],                \
   kPenalties.Rows[r][4], kPenalties.Rows[r][5], kPenalties.Rows[r][6], kPenalties.Rows[r][7]}
    SCRIPTOR_PENALTY_ROW(0),  SCRIPTOR_PENALTY_ROW(1),  SCRIPTOR_PENALTY_ROW(2),  SCRIPTOR_PENALTY_ROW(3),
    SCRIPTOR_PENALTY_ROW(4),  SCRIPTOR_PENALTY_ROW(5),  SCRIPTOR_PENALTY_ROW(6),  SCRIPTOR_PENALTY_ROW(7),
    SCRIPTOR_PENALTY_ROW(8),  SCRIPTOR_PENALTY_ROW(9),  SCRIPTOR_PENALTY_ROW(10), SCRIPTOR_PENALTY_ROW(11),
    SCRIPTOR_PENALTY_ROW(12), SCRIPTOR_PENALTY_ROW(13), SCRIPTOR_PENALTY_ROW(14), SCRIPTOR_PENALTY_ROW(15),
    SCRIPTOR_PENALTY_ROW(16), SCRIPTOR_PENALTY_ROW(17), SCRIPTOR_PENALTY_ROW(18), SCRIPTOR_PENALTY_ROW(19),
    SCRIPTOR_PENALTY_ROW(20), SCRIPTOR_PENALTY_ROW(21), SCRIPTOR_PENALTY_ROW(22), SCRIPTOR_PENALTY_ROW(23),
    SCRIPTOR_PENALTY_ROW(24), SCRIPTOR_PENALTY_ROW(25), SCRIPTOR_PENALTY_ROW(26), SCRIPTOR_PENALTY_ROW(27),
    SCRIPTOR_PENALTY_ROW(28), SCRIPTOR_PENALTY_ROW(29), SCRIPTOR_PENALTY_ROW(30), SCRIPTOR_PENALTY_ROW(31),
    SCRIPTOR_PENALTY_ROW(32),
#undef SCRIPTOR_PENALTY_ROW
};

i32 ContourDistance(const u8* features, const u8* pattern) {
  i32 sum = 0;
  for (i32 k = 0; k < kFeatures; ++k) sum += static_cast<i32>(ContourPenalty(features[k], pattern[4 + k]));
  return sum;
}

i32 InterpretNearestContourPattern(const u8* features, const u8* first, i32 n, i32& best) {
  i32 found = -1;
  const u8* pattern = first;
  for (i32 j = 0; j < n; ++j, pattern += CONTOUR_PATTERN_SIZE) {
    const u8* codes = pattern + 4;
    i32 sum = 0;
    i32 k = 0;
    for (; k < 70; k += 10) {
      for (i32 i = k; i < k + 10; ++i) sum += static_cast<i32>(ContourPenalty(features[i], codes[i]));
      if (sum >= best) break;
    }
    if (k < 70) continue;
    for (; k < kFeatures; ++k) sum += static_cast<i32>(ContourPenalty(features[k], codes[k]));
    if (sum < best) {
      best = sum;
      found = j;
    }
  }
  return found;
}

CContourTemplateInfo GetContourTemplate() {
  CTemplate& t = Template();
  std::lock_guard<std::mutex> lock(t.Lock);
  if (t.Code == nullptr) {
    CJitCode chunk = AllocJitCode(kReservedTemplate);
    i32 size = 0;
    try {
      Emit(chunk.Write, t.Displacements, size);
    } catch (...) {
      ReleaseJitCode(chunk.Run);
      throw;
    }
    t.Code = chunk.Run;
    t.Size = size;
  }
  return {t.Code, t.Size, t.Displacements.data()};
}

Corv::i32 GetContourTemplateSize() {
  CTemplate& t = Template();
  std::lock_guard<std::mutex> lock(t.Lock);
  return t.Size;
}

void ReleaseContourTemplate() {
  CTemplate& t = Template();
  std::lock_guard<std::mutex> lock(t.Lock);
  ReleaseJitCode(t.Code);
  t.Code = nullptr;
  t.Size = 0;
}

const u8* CreateContourRoutine(const u8* features) {
  const CContourTemplateInfo info = GetContourTemplate();
  CJitCode chunk = AllocJitCode(info.Size);
  std::memcpy(chunk.Write, info.Code, static_cast<std::size_t>(info.Size));
  for (i32 k = 0; k < kFeatures; ++k) {
    if (features[k] > CContourFeatures::MaxValue) {
      ReleaseJitCode(chunk.Run);
      CORV_INTERNAL_ERROR(kSource, __LINE__);
    }
    const i32 off = RowOffset(features[k]);
    std::memcpy(chunk.Write + info.Displacements[k], &off, 4);
  }
  Os::FlushInstructionCache(chunk.Run, static_cast<std::size_t>(info.Size));
  return chunk.Run;
}

i32 FindNearestContourPattern(CContourFeatures& features, const u8* first, i32 n, i32& best) {
  return FindNearestContourPattern(features, first, n, best, JitCodeEnabled.Get());
}

i32 FindNearestContourPattern(CContourFeatures& features, const u8* first, i32 n, i32& best, bool generate) {
  // Every distance is at least 0: nothing comes below a best of 0.
  if (n < 1 || best <= 0) return -1;
  if (!generate || !CanGenerateJitCode()) return InterpretNearestContourPattern(features.Values(), first, n, best);
  if (features.GetRoutine() == nullptr) features.SetRoutine(CreateContourRoutine(features.Values()));
  const auto routine = reinterpret_cast<TRoutine>(const_cast<u8*>(features.GetRoutine()));
  const i32 left = routine(first, n, &best);
  return left <= n ? n - left : -1;
}
