// The cells of the texture grid and their merging: neighbouring candidate
// cells that share enough of a common side join into the bounding rectangle
// of both, strong cells among themselves first, weak cells only where they
// extend a strong group. Lists are kept sorted by top, then left.
#pragma once

#include "corvel/Rect.h"

#include <memory>
#include <vector>

// One cell of the grid, or a merged group of cells.
struct CTextureCell {
  Corv::CRect Rect{};
  Corv::i32 Small = 0;
  Corv::i32 ShortRuns = 0;
  Corv::i32 ShortRunsDilated = 0;
  Corv::i32 Gain2 = 0;
  Corv::i32 Gain4 = 0;
  // Rectangles of the first 39 specks counted in the cell, until its cell
  // row is complete.
  std::vector<Corv::CRect> Stored;
};

using CTextureCellList = std::vector<std::unique_ptr<CTextureCell>>;

class CTextureCellMerger {
public:
  // Merges the strong cells among themselves, drops weak cells inside them
  // and lets the strong cells absorb weak ones.
  void Run(CTextureCellList& strong, CTextureCellList& weak) const;
  // One merge within the list; false when no cell merges.
  bool TryMergeAny(CTextureCellList& list) const;
  // Absorbs weak cells into the list's cells until nothing changes.
  void GrowWithWeak(CTextureCellList& list, CTextureCellList& weak) const;

  static void Sort(CTextureCellList& list);
  // Deletes every cell lying inside an earlier cell of the list.
  static void RemoveContained(CTextureCellList& list);
  // Deletes the cells of weak lying inside a cell of list.
  static void RemoveContainedIn(CTextureCellList& weak, const CTextureCellList& list);

private:
  enum class CSide { Left, Right, Top, Bottom };
  // Cell index of list joined with its neighbours on one side, taken from
  // from (the list itself or a weak list) under the ratio num / den.
  bool TryJoin(CTextureCellList& list, std::size_t index, CTextureCellList& from, CSide side, Corv::i32 num,
               Corv::i32 den) const;
  bool TryJoinAny(CTextureCellList& list, std::size_t index, CTextureCellList& from, Corv::i32 num,
                  Corv::i32 den) const;
};
