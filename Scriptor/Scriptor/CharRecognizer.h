// Single-character recognition: a character image the host cut out itself,
// read from its binary image object, recognised by the structural character
// recogniser with the "Structural" and "Error" patterns and the grapheme sets
// of the current field context, answered with at most 13 alternatives.
#pragma once

#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RECRESLT.h"
#include "inc/RecognizerImage.h"
#include "inc/RecognizerSession.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CImagesAndFeaturesHolder;

// The host's binary image as a run-length image. Internal errors
// ("Scriptor/CharRecognizer"): no image (line 55), an image that is not
// binary (56), no width, height or reader (89), a row with more words than
// an image of that width can hold (102); no description object is the
// framework's line 480. Runs the reader gives out of order or outside the
// width are the framework's bad-argument error.
CRLEImage CharacterImage(Image::IImage* image);

// A character of a request: the image with metrics over rectangle
// {1, 1, w + 1, h + 1}, cleaned with the image-row limits 0 and -2, and the
// alphabet (bit 24 of the request's flag word) whose grapheme sets apply.
class CCharacterImage : public CImageWithMetrics {
public:
  // A letter height below 1 is the framework's bad-argument error.
  CCharacterImage(Image::IImage* image, Corv::i32 baseLine, Corv::i32 letterHeight, Corv::u32 flags);
  // The same character from an image already read; the trainer builds its
  // characters with it, so that training sees what recognition sees.
  CCharacterImage(const CRLEImage& image, Corv::i32 baseLine, Corv::i32 letterHeight, Corv::u32 flags);

  int GetAlphabet() const { return alphabet_; }

private:
  int alphabet_;
};

// Fills variants with the alternatives of the character, best first. The
// default runs the structural character recogniser.
using TSingleCharacterRecognizer = void (*)(CImagesAndFeaturesHolder& holder, int alphabet, CRecVariants& variants);
void RecognizeWithStructure(CImagesAndFeaturesHolder& holder, int alphabet, CRecVariants& variants);

// Recognises the character with the structural recognition stack manager
// current (reset when the call ends, also when it throws) and replaces the
// result array, allocated with the caller's manager, by the first 13
// alternatives: {grapheme code, main quality, 0}. An image without black
// gives no alternative and runs no recogniser. Failures of the pattern
// loading and of the recogniser pass to the caller.
void RecognizeSingleCharacter(const CCharacterImage& image, Corv::CArray<CCharacterVariantItem>& result,
                              Corv::IMemoryManager* callerManager,
                              TSingleCharacterRecognizer recognize = RecognizeWithStructure);
