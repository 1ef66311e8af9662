// The synthetic letter set: Latin and Cyrillic upper- and lower-case letters
// rendered from outline fonts, each sample with its own random affine
// jitter (rotation, slant, stretch) and stroke width, from a fixed seed.
// Letters that share a shape share a grapheme (Latin "O" and Cyrillic "О"),
// as the module's grapheme name table says.
#pragma once

#include "tools/trainer/PatternTrainer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace PatternTraining {

struct CLetter {
  char32_t Unicode = 0;
  TGraphemeCode Code = 0;
};

// Rendered samples of each letter of each font in the shipped set.
inline constexpr int LETTER_SAMPLES = 24;

// Every letter the set can hold: A-Z, a-z, Cyrillic А-я, Ё and ё.
const std::vector<CLetter>& TrainedLetters();
// Their graphemes, each once, ascending.
std::vector<TGraphemeCode> TrainedLetterGraphemes();

// perLetter samples of every letter each font has, samples interleaved
// (sample k of every font and letter before sample k + 1). The same fonts,
// count and seed give the same images. A font that cannot be read raises
// CTrainingError naming it.
CTrainingSet SyntheticLetterSet(const std::vector<std::filesystem::path>& fonts, int perLetter, Corv::u32 seed);

// The fonts of a text that names them separated by '|', as the build hands
// its font list to the programs.
std::vector<std::filesystem::path> SplitFontList(const std::string& fonts);

} // namespace PatternTraining
