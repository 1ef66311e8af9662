// Training sets for the trainer's tests: stroke glyphs of a few digits drawn
// with random affine jitter and pen width, and a temporary folder reader.
#pragma once

#include "tools/trainer/PatternTrainer.h"

#include <filesystem>
#include <random>
#include <vector>

namespace Support {

// The digits that SyntheticDigit can draw.
const std::vector<char>& SyntheticDigits();
// One digit (from SyntheticDigits) of about size x size pixels, jittered.
CRLEImage SyntheticDigit(std::mt19937& rng, char digit, int size);
// perDigit jittered samples of each synthetic digit, interleaved by digit.
PatternTraining::CTrainingSet SyntheticDigitSet(std::mt19937& rng, int perDigit, int size);
// The bytes of a file.
std::vector<Corv::u8> ReadFileBytes(const std::filesystem::path& path);

} // namespace Support
