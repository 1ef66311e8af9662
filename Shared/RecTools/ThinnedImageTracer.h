// Traces a thinned run-length image row by row into the chains and vertices
// of an editable vector image.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/VectorImage.h"

class CThinnedImageTracer {
public:
  // height: the height of the image to trace (the capacity of new chains).
  CThinnedImageTracer(CVectorImage& target, Corv::i32 height);
  void Trace(const CRLEImage& thinned);

private:
  struct Record {
    Corv::i16 start;
    Corv::i16 end;
    CChain* chain;
  };
  void TraceRow(const CRLERun* row, Corv::i32 y);
  CChain* NewChain(Corv::i32 y);
  void MakeVertices();
  void MakeEndVertex(CChain* chain, Corv::i32 end);

  CVectorImage& image_;
  Corv::i32 height_;
  Corv::CFastArray<Record, 100> previous_;
  Corv::CFastArray<Record, 100> current_;
};
