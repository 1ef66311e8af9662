// The compare pass of the raster classifier: one character image, scaled to
// the raster grid, against the cumulative row tables of a raster pattern.
//
// Per image the pass is either generated as x86-64 code, whose instructions
// carry the image's run positions as displacements into the table, or
// interpreted over the image's run lists; both compute the same sum. The
// setting "JitCodeEnabled" chooses; other architectures always interpret.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

// The grid and pass parameters that every pattern of a raster set shares
// (four i32 values in files, in this order).
struct CRasterGeometry {
  Corv::i32 Height = 0;  // grid rows, 1..32
  Corv::i32 Width = 0;   // grid columns, 1..32
  Corv::i32 Options = 0; // size-normalisation options
  Corv::u32 RowMask = 0; // bit r: the pass may stop after row r

  bool IsExitRow(Corv::i32 row) const { return row < 32 && ((RowMask >> row) & 1u) != 0; }
  // S, the bytes of one pattern table: per row width + 1 bytes, then for an
  // exit row a pad byte to an even offset and an i16 threshold; the total
  // rounded up to 4. The geometry must lie in 1..32 x 1..32.
  Corv::i32 TableSize() const;
};

class CRasterCompareCode;

// Both forms: (pattern table, compare object) -> sum. Generated code reads
// only the table (in RDI).
using TRasterCompareRoutine = Corv::i32 (*)(const Corv::u8* table, const CRasterCompareCode* code);

class CRasterCompareCode {
public:
  // The form by the setting, early exit on.
  CRasterCompareCode(const CRLEImage& image, const CRasterGeometry& geometry);
  // image: exactly geometry.Height rows of geometry.Width columns (a null
  // image is a grid without black); another shape is an internal error
  // ("RecTools\RasterCompareCode"). generate: x86-64 code where it can run,
  // else the interpreter. Without room for the code, the memory exception.
  CRasterCompareCode(const CRLEImage& image, const CRasterGeometry& geometry, bool generate,
                     bool earlyExit = true);
  ~CRasterCompareCode();
  CRasterCompareCode(const CRasterCompareCode&) = delete;
  CRasterCompareCode& operator=(const CRasterCompareCode&) = delete;

  // The pass over a table of geometry.TableSize() bytes.
  Corv::i32 Compare(const Corv::u8* table) const { return routine_(table, this); }

  const CRLEImage& GetImage() const { return image_; }
  const CRasterGeometry& GetGeometry() const { return geometry_; }
  bool IsEarlyExit() const { return earlyExit_ != 0; }
  bool IsGenerated() const { return code_ != nullptr; }
  // The generated chunk (the early-exit ret at offset 0, the entry at 1) and
  // the bytes emitted; null and 0 for the interpreter.
  const Corv::u8* GetCode() const { return code_; }
  Corv::i32 GetCodeLength() const { return codeLength_; }

  // The bytes reserved for the code of a geometry:
  // ((w + 3) / 2 x 18 - 3) x h + 4, room for the most runs a row can hold.
  static Corv::i32 ReservedCodeSize(const CRasterGeometry& geometry);

private:
  void Generate();

  CRLEImage image_;
  CRasterGeometry geometry_;
  Corv::i32 earlyExit_;
  TRasterCompareRoutine routine_ = nullptr;
  const Corv::u8* code_ = nullptr;
  Corv::i32 codeLength_ = 0;
};

// The interpreted pass.
Corv::i32 InterpretRasterCompare(const Corv::u8* table, const CRasterCompareCode* code);
