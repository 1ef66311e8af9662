// The structural code pattern set (kind "StructCode", files "spt"): the
// writing styles and variants of the graphemes, one structural description
// per described grapheme variant, the feature programs of grapheme pairs and
// modules of shared user functions; bound to compiled code when the file
// names a key.
//
// File layout (little-endian): u32 magic 0x457DF486, u16 version 29, u32
// reserved; the writing styles and style lists; i32 n and n struct pattern
// records {u16 code, u16 variant, u32 flag, description}; i32 m and m diff
// code records {program with user functions, u16 x 4 pattern-id pair, u32
// flag}; i32 k and k modules {name, program with user functions}; u32 key.
#pragma once

#include "Shared/Interpreter/UserFunctionDescription.h"
#include "Shared/RecTools/GraphemeStyles.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/StructDiffPatternCode.h"
#include "Shared/StructAnalyzer/StructDescription.h"

#include <memory>
#include <vector>

inline constexpr Corv::u32 STRUCT_CODE_MAGIC = 0x457DF486;
inline constexpr Corv::u16 STRUCT_CODE_VERSION = 29;


// The description of one grapheme variant.
class CStructPattern {
public:
  virtual ~CStructPattern() = default;
  CPatternId Id;
  CStructDescription Description;
  // Set for patterns that the first-level recogniser must not run.
  bool Flag = false;
};

// Shared user functions registered under the module's name.
class CStructModule {
public:
  virtual ~CStructModule() = default;
  Corv::CUnicodeString Name;
  CCompiledProgram Program;
};

// Reads a program with its user functions. A negative function count is the
// bad-archive error; a function id that is already registered (by this file
// or another loaded one) is "ERR_SC_PATTERNS_FILE_INCOMPATIBLE".
void ReadStructProgram(Corv::CArchive& archive, CCompiledProgram& program);
// Reads a pattern id; an invalid one is the bad-archive error naming the file.
CPatternId ReadStructPatternId(Corv::CArchive& archive);

class CStructCode : public CPatterns {
public:
  // The kind's create function. For the set "Erasure" the manager's
  // "Handprinted" structural code of the same list is fetched first.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);
  ~CStructCode() override;

  // Not supported: filtering is done at load (internal error
  // "RecTools\StructCode" line 28).
  CPatterns* CreateFiltered(const CPatternList& list) const override;
  void GetGraphemes(CGridSet& graphemes) const override;

  // Key 0: true. Otherwise binds every description, diff code and module to
  // the table registered under the key; false when there is none.
  bool BindCompiledCode();

  const Corv::CString& GetSetName() const { return setName_; }
  Corv::u32 GetKey() const { return key_; }
  // Code 0 gives (0, 0); an invalid code is internal error
  // "RecTools\structCode" line 120.
  void GetPatternRange(TGraphemeCode code, Corv::i32& first, Corv::i32& end) const;
  Corv::i32 GetPatternCount() const { return static_cast<Corv::i32>(patterns_.size()); }
  const CStructPattern& GetPattern(Corv::i32 index) const { return *patterns_[static_cast<std::size_t>(index)]; }
  CStructPattern& GetPattern(Corv::i32 index) { return *patterns_[static_cast<std::size_t>(index)]; }
  Corv::i32 GetDiffPatternCodeCount() const { return static_cast<Corv::i32>(diffCodes_.size()); }
  const CStructDiffPatternCode& GetDiffPatternCode(Corv::i32 index) const {
    return *diffCodes_[static_cast<std::size_t>(index)];
  }
  // The index of the exact pair, or -1; an invalid pair is internal error
  // "RecTools\StructCode" line 136.
  Corv::i32 FindDiffPatternCode(const CPatternId& first, const CPatternId& second) const;
  Corv::i32 GetModuleCount() const { return static_cast<Corv::i32>(modules_.size()); }
  const CStructModule& GetModule(Corv::i32 index) const { return *modules_[static_cast<std::size_t>(index)]; }
  // The base set's code for "Erasure", else this set.
  const CStructCode& GetBaseStructCode() const;
  const CGraphemeStylesHolder& GetStyles() const { return styles_; }

  static void Register();
  static void Unregister();

private:
  explicit CStructCode(const Corv::CString& setName);
  void Read(Corv::CArchive& archive, const CPatternList* list);
  void BuildIndex();

  Corv::IMemoryManager* manager_;
  Corv::CString setName_;
  Corv::u32 key_ = 0;
  std::vector<std::unique_ptr<CStructPattern>> patterns_;
  std::vector<std::unique_ptr<CStructDiffPatternCode>> diffCodes_;
  std::vector<std::unique_ptr<CStructModule>> modules_;
  CGraphemeStylesHolder styles_;
  Corv::i32 index_[GraphemeCodesCount + 1] = {};
  Corv::CPtr<CPatternsHandle> base_;
};

// Whether the list (null: every pattern) admits the id: a 0xFFFF variant
// stands for every pattern of its grapheme.
bool PatternListAdmits(const CPatternList* list, const CPatternId& id);
