// Prepares an editable copy of a character's vector image for the vector
// features: bridges small gaps between free ends, removes tails and short
// spurs, contracts short bridges between junctions and cuts strokes at sharp
// turns; then re-normalises and freezes the image and, when asked, removes
// the writing slant.
#pragma once

#include "Shared/RecTools/VectorImage.h"

class CFeaturesDefectsCorrector {
public:
  // size: the larger of the character's line height and its image height.
  CFeaturesDefectsCorrector(CVectorImage& image, Corv::i32 size);

  // Runs the passes and freezes the image; removeSlant deslants it afterwards.
  void Correct(bool removeSlant);

  Corv::i32 GetJoinDistance() const { return joinDistance_; }
  Corv::i32 GetSpurLength() const { return spurLength_; }
  Corv::i32 GetBridgeLength() const { return bridgeLength_; }
  Corv::i32 GetTailLength() const { return tailLength_; }

  // The passes, in the order Correct runs them; each is true when it changed
  // the image.
  bool BridgeGaps();
  bool RemoveTails();
  bool RemoveSpurs();
  bool ContractBridges();
  bool CutSharpTurns();
  // Merges the two chains of every degree-2 vertex where they go on almost
  // straight (the angle between them is above 90 degrees).
  void MergeStraightPassVertices();

private:
  // Direction from the vertex of the link along its chain.
  TDirection DirectionFromVertex(const CChainEndLink& link) const;

  CVectorImage& image_;
  Corv::i32 size_;
  Corv::i32 joinDistance_;
  Corv::i32 spurLength_;
  Corv::i32 bridgeLength_;
  Corv::i32 tailLength_;
};

// Removes the writing slant of a frozen image by a shear that uprights it;
// the slant is limited to 2/3 either way. Answers the slant applied.
Corv::rational CorrectVectorImageSlant(CVectorImage& image);
