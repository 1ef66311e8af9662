// The single-character job of the host program: read one character image,
// recognise it through the module's RecognizeCharacter and report its
// alternatives with their weights.
#pragma once

#include "host/PageReader.h"

#include <string>
#include <vector>

namespace ScriptorHost {

struct CCharacterAlternativeOutput {
  Corv::i32 Code = 0;
  std::string Name; // the grapheme's name
  Corv::i32 Weight = 0;
};

struct CCharacterReadOptions {
  std::string ModuleFolder;
  std::string Language = "English";
  Corv::CUnicodeString Allowed; // empty: every character of the language
};

// The page's pixels darker than half intensity are the character's black;
// its bottom row is the baseline and its height the letter height. A page
// larger than a character image may be (1,200 rows) is a CJobError.
std::vector<CCharacterAlternativeOutput> ReadCharacter(const CPageBitmap& page, const CCharacterReadOptions& options);

std::string FormatCharacterJson(const std::vector<CCharacterAlternativeOutput>& alternatives);
std::string FormatCharacterTable(const std::vector<CCharacterAlternativeOutput>& alternatives);

} // namespace ScriptorHost
