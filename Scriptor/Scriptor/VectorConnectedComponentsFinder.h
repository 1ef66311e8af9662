// Groups the chains of a line's vector image into connected components, one
// part of the output division each, ordered left to right.
#pragma once

#include "Scriptor/Scriptor/VectorImageDivision.h"

class CVectorImage;

class CVectorConnectedComponentsFinder {
public:
  // The output division must have no parts (internal error otherwise).
  CVectorConnectedComponentsFinder(const CVectorImage& image, CVectorImageDivision& output);

  // Fills the output: parts in order of centre, part i with component i and
  // size max(width, height).
  void Find();

private:
  const CVectorImage& image_;
  Corv::CFastArray<Corv::u32, 32> visited_;
  CVectorImageDivision& output_;

  bool IsVisited(Corv::i32 c) const { return (visited_[c >> 5] >> (c & 31)) & 1u; }
  void MarkVisited(Corv::i32 c) { visited_[c >> 5] |= 1u << (c & 31); }
  void Visit(Corv::i32 chain, const Corv::CHashMap<const CChain*, Corv::i32>& indexOf);
};
