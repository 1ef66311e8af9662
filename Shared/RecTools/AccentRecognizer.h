// Reads an accented letter as a mark above a white gap and a letter body
// below it: the accent finder cuts the character image, one nested
// structural recogniser reads the upper part as a mark, a second the lower
// part as a base letter, and every pair whose accented grapheme is allowed
// becomes an accented alternative.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/RECRESLT.h"

class CImagesAndFeaturesHolder;
class CRLEImage;
class CStructPatternsSelection;

class CAccentRecognizer {
public:
  // A mark or body alternative of at least this quality is confident.
  static constexpr Corv::i16 ConfidentQuality = 35;

  CAccentRecognizer(CImagesAndFeaturesHolder& holder, const CGridSet& allowed, const CGridSet& marks,
                    const CGridSet& bases)
      : holder_(holder), allowed_(allowed), marks_(marks), bases_(bases) {}

  // Whether the recogniser may find something the variants lack.
  static bool CanRecognizeAccents(const CRecVariants& variants, const CGridSet& allowed);
  // True with accented alternatives in result (emptied first); false leaves
  // result untouched.
  bool Recognize(CRecVariants& result, Corv::u16 language, const CStructPatternsSelection& patterns);
  // The holder of one part of the character, owning its image with metrics.
  CImagesAndFeaturesHolder* CreatePartHolder(const CRLEImage& part) const;
  CGridSet CollectBaseGraphemes(const CRecVariants& accentVariants) const;
  void ComposeVariants(const CRecVariants& bodies, const CRecVariants& accents, CRecVariants& result) const;

private:
  CImagesAndFeaturesHolder& holder_;
  const CGridSet& allowed_;
  const CGridSet& marks_;
  const CGridSet& bases_;
};
