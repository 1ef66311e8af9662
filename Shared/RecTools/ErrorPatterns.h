// The error patterns (kind "Error", files "pte"): for every hand-print
// grapheme one erasure diff pattern that separates it from "Dirt", and the
// structural set "Erasure", whose diff pattern of the pair (grapheme,
// "Dirt") takes precedence when it has one.
//
// File layout (little-endian): a 52-byte header {u32 magic 0x46524550, u32
// version 8, i32 checksum mode (0 or negative), 40 reserved}; i32 n (at most
// 3000, 0 or less: none) and n records {u16 grapheme code, the 80-byte
// erasure diff pattern}; u32 checksum h = rotl(h, 5) xor pattern checksum
// over the records in file order.
#pragma once

#include "Shared/RecTools/ErasureDiffPattern.h"
#include "Shared/RecTools/PatternsManager.h"

#include <memory>
#include <vector>

inline constexpr Corv::u32 ERROR_PATTERNS_MAGIC = 0x46524550;
inline constexpr Corv::u32 ERROR_PATTERNS_VERSION = 8;
inline constexpr Corv::i32 ERROR_PATTERNS_HEADER_SIZE = 52;

class CStructDiffPattern;
class CStructPatternsSelection;

// The checksum of records in file order.
Corv::u32 ErrorPatternsChecksum(const std::vector<CErasureDiffPattern>& patterns);

class CErrorPatterns : public CPatterns {
public:
  // The kind's create function: the set name must be "Handprinted"
  // (internal error "ErrorPatterns" line 31). Fetches the "Structural" set
  // "Erasure" with the list, then reads the file: a bad magic is
  // "ERR_SC_PATTERNS_FILE_CORRUPTED"; another version, a positive checksum
  // mode, more than 3000 records, a code outside "@Hp" and a checksum
  // mismatch are "ERR_SC_PATTERNS_FILE_INCOMPATIBLE"; each names the file.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);
  ~CErrorPatterns() override;

  // A copy with its own "Erasure" handle; the list is not applied.
  CPatterns* CreateFiltered(const CPatternList& list) const override;
  // Only "UNKNOWN".
  void GetGraphemes(CGridSet& graphemes) const override;

  // The code must be valid (internal error "ErrorPatterns" line 160).
  const CErasureDiffPattern& GetErasurePattern(TGraphemeCode code) const;
  // The "Erasure" structural diff pattern of (code, "Dirt"), or null; the
  // code must be valid and not "Dirt" (line 169).
  const CStructDiffPattern* GetStructuralErasurePattern(TGraphemeCode code) const;
  const CStructPatternsSelection& GetErasureStructure() const { return *structure_; }

  static void Register();
  static void Unregister();

private:
  CErrorPatterns();
  void FetchStructure(const CPatternList* list);
  void Read(Corv::CArchive& archive);

  std::vector<CErasureDiffPattern> patterns_;
  Corv::CPtr<CPatternsHandle> structureHandle_;
  const CStructPatternsSelection* structure_ = nullptr;
};
