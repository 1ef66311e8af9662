// The 8-connected components of a line image, as the garbage rules read
// them: each with its rectangle, counters, longest run and garbage mark,
// ordered left to right by horizontal centre; and the run table that pairs
// every word of the image with the component owning it, from which the line
// image is rebuilt without the garbage components.
#pragma once

#include "Shared/RecTools/ConnectedAreas.h"

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Containers.h"

// A component of a line. Components come from one module-wide block
// allocator, reset when the recognition session is de-initialised.
class CConnectedAreaExt : public CConnectedArea {
public:
  // Set by the garbage marker.
  Corv::i32 garbage = 0;
  Corv::i32 maxRunLength = 0;

  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;

  CConnectedAreaExt* NextComponent() const { return static_cast<CConnectedAreaExt*>(GetNext()); }
  CConnectedAreaExt* PrevComponent() const { return static_cast<CConnectedAreaExt*>(GetPrev()); }
};

// Bytes of one chunk of the component allocator.
inline constexpr std::size_t LINE_COMPONENT_CHUNK_BYTES = 2150400;
// The allocator's blocks in use (tests).
std::size_t LineComponentsInUse();
// Frees every chunk of the allocator: the session's initialiser-list step.
void ResetLineComponentAllocator();
// Adds that step to the session list, and takes it out again.
void RegisterLineComponents();
void UnregisterLineComponents();

// One word of the line image and, for a run, its component.
struct CLineRunLink {
  Corv::u32 Word;
  CConnectedAreaExt* Area;
};

class CLineComponents {
public:
  CLineComponents() = default;
  CLineComponents(const CLineComponents&) = delete;
  CLineComponents& operator=(const CLineComponents&) = delete;

  // Splits the image into its components (replacing those of an earlier
  // image) and fills the run table, one entry per word of the image. A null
  // image is an internal error ("CorvelKit/inc/Object", 624).
  void Extract(const CRLEImage& image);

  CConnectedAreaExt* First() const { return static_cast<CConnectedAreaExt*>(root_.GetFirstChild()); }
  Corv::i32 Count() const { return count_; }
  const Corv::CArray<CLineRunLink>& RunTable() const { return table_; }

  // The image of the last Extract without the runs of garbage components:
  // same width, height and word capacity.
  CRLEImage Rebuild() const;

private:
  class CExtractor;

  Corv::CTree<CConnectedArea> root_;
  Corv::CArray<CLineRunLink> table_;
  Corv::i32 count_ = 0;
  Corv::i32 width_ = 0;
  Corv::i32 height_ = 0;
  Corv::i32 capacity_ = 0;
};
