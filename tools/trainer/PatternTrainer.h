// The trainer of the statistical pattern sets: labelled character images in,
// the five files of the raster, contour, segmented, vector and combine
// families out ("Handprin.pts", ".ptc", ".rseg", ".ptv", ".pto"), written by
// the pattern writers and computed with the classifiers' own feature code.
//
// Use:
//   PatternTraining::CTrainingSet set;
//   set.push_back({GraphemeCodeByName("7"), image});   // binary, black = ink
//   PatternTraining::TrainStatisticalPatterns(set, "out/StandardPatterns");
//
// The same set and options give byte-identical files. An empty set gives
// valid files without patterns.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/Graphemes.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace PatternTraining {

// One labelled character image: the character's own binary image (black is
// ink, margins allowed) and, when it stands on a line, its baseline row and
// letter height in image rows.
struct CTrainingSample {
  TGraphemeCode Code = 0;
  CRLEImage Image;
  Corv::i32 BaseLine = -1;     // -1: the image's last row + 1
  Corv::i32 LetterHeight = -1; // -1: the image's height
};

using CTrainingSet = std::vector<CTrainingSample>;

struct CTrainingOptions {
  Corv::u32 Seed = 26;  // the k-means seed
  int Prototypes = 16;  // at most this many prototypes per grapheme (tried 1, 2, 4 ... up to it)
  int ValidationEvery = 5; // every n-th sample of a grapheme fits weights and thresholds
};

// What training measured on the validation samples: top-1 share (0..1) of
// each family alone and of the combined estimate.
struct CTrainingReport {
  int TrainingSamples = 0;
  int ValidationSamples = 0;
  double Raster = 0, Contour = 0, Segmented = 0, Vector = 0, Combined = 0;
};

// A sample the trainer cannot use (an invalid grapheme code, a null image or
// one without black), or a file that cannot be written.
class CTrainingError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Trains the five sets and writes them into folder (created when missing).
// Raises CTrainingError naming the sample (by its index) or the file.
CTrainingReport TrainStatisticalPatterns(const CTrainingSet& set, const std::filesystem::path& folder,
                                         const CTrainingOptions& options = {});

// The names of the five files: raster, vector, segmented, contour, combine.
const std::vector<std::string>& StatisticalPatternFileNames();

// Writes the structural companions of the statistical sets into folder
// (created when missing): a structural code with its writing styles only and
// an empty structural pattern set for "Handprinted", "Erasure" and
// "Checkmark", and an empty error set. The structural reading then checks no
// alternative. Raises CTrainingError naming a file that cannot be written.
void WriteStructuralCompanionSets(const std::filesystem::path& folder);

// The names of those files.
const std::vector<std::string>& StructuralCompanionFileNames();

} // namespace PatternTraining
