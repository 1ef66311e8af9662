// One calculation of vector features, in symbol mode (224 bytes) or in
// check-mark mode (128 bytes): exactly one of the two buffers is given.
#pragma once

#include "Shared/RecTools/VectorImage.h"

#include "corvel/Corvel.h"
#include "corvel/Rational.h"

class CVectorFeaturesCalculator {
public:
  CVectorFeaturesCalculator(const CVectorImage& image, Corv::u8* symbol, Corv::u8* checkmark);
  CVectorFeaturesCalculator(const CVectorFeaturesCalculator&) = delete;
  CVectorFeaturesCalculator& operator=(const CVectorFeaturesCalculator&) = delete;

  // Clears the buffer and fills it.
  void Calculate();

  // Zone bits of a coordinate: 1 first, 2 middle, 4 last (zones overlap).
  static int Zones(Corv::i32 v, Corv::i32 z1, Corv::i32 z2, Corv::i32 z3, Corv::i32 z4);

private:
  struct ChainFacts;

  void SetZones();
  int XZones(Corv::i32 x) const { return Zones(x, x1_, x2_, x3_, x4_); }
  int YZones(Corv::i32 y) const { return Zones(y, y1_, y2_, y3_, y4_); }
  ChainFacts CollectFacts(const CChain& chain) const;
  void AddLengthClass(const CChain& chain);
  void AddExtremes(const ChainFacts& f);
  void MarkSide(int side, CImagePoint p);
  void AddChainEnds(const ChainFacts& f);
  void AddChainClass(const CChain& chain, const ChainFacts& f);
  void MarkClass(int c, const ChainFacts& f);
  void AddCoverage(const CChain& chain);
  void AddHalfLengths(const CChain& chain);
  void WriteCoverage(Corv::u8* rows, Corv::u8* columns) const;
  void WriteHalfLengths();
  // Sets the next free byte of a group of n.
  static void SetNextFree(Corv::u8* group, int n);

  const CVectorImage& image_;
  CImageRect rect_;
  Corv::u8* symbol_;
  Corv::u8* checkmark_;
  Corv::CFastArray<Corv::i32, 200> columns_;
  Corv::CFastArray<Corv::i32, 200> rows_;
  Corv::i32 leftSum_ = 0, rightSum_ = 0, topSum_ = 0, bottomSum_ = 0;
  Corv::i32 x1_ = 0, x2_ = 0, x3_ = 0, x4_ = 0;
  Corv::i32 y1_ = 0, y2_ = 0, y3_ = 0, y4_ = 0;
  Corv::rational rho_;
};
