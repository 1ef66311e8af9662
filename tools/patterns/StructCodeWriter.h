// Writes structural code files ("spt") from plain records. The writing-style
// section and the style lists are written by hand (so tests can write any
// value into them); descriptions and programs go through a storing archive
// with one shared-objects session over the whole file.
#pragma once

#include "Shared/RecTools/StructCode.h"

#include <vector>

namespace PatternTools {

struct CWritingStyleRecord {
  Corv::u16 LanguageId = 0;
  Corv::CUnicodeString Name;
};

struct CGraphemeStyleRecord {
  std::vector<Corv::u16> LanguageIds;
  Corv::i32 StyleIndex = -1;
};

struct CGraphemeStyleListRecord {
  Corv::i32 Code = 0;
  std::vector<CGraphemeStyleRecord> Styles;
};

struct CStructPatternRecord {
  CPatternId Id;
  Corv::u32 Flag = 0;
  CStructDescription* Description = nullptr; // not owned; must have a root
};

struct CStructDiffCodeRecord {
  CCompiledProgram* Program = nullptr; // not owned
  CPatternId FirstId;
  CPatternId SecondId;
  Corv::u32 Flag = 0;
};

struct CStructModuleRecord {
  Corv::CUnicodeString Name;
  CCompiledProgram* Program = nullptr; // not owned
};

struct CStructCodeFile {
  Corv::u32 Magic = STRUCT_CODE_MAGIC;
  Corv::u16 Version = STRUCT_CODE_VERSION;
  std::vector<CWritingStyleRecord> WritingStyles;
  Corv::i32 StyleListsSize = GraphemeCodesCount;
  std::vector<CGraphemeStyleListRecord> StyleLists; // written in this order
  std::vector<CStructPatternRecord> Patterns;
  std::vector<CStructDiffCodeRecord> DiffCodes;
  std::vector<CStructModuleRecord> Modules;
  Corv::u32 Key = 0;
};

std::vector<Corv::u8> WriteStructCodeFile(const CStructCodeFile& file);

} // namespace PatternTools
