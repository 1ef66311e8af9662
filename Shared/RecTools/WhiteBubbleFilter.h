// Cleans binarisation noise from a contour image before thinning: deletes
// black specks that are small against the stroke width, fills small white
// holes (bubbles) inside strokes, and lists channels of pixels to erase that
// join bubbles to each other and to real holes. Also measures the stroke
// width used by all its thresholds.
#pragma once

#include "Shared/RecTools/ContourImage.h"

class CWhiteBubbleFilter {
public:
  struct HoleEntry {
    Corv::i32 group = -1; // -1: none
    CContour* contour = nullptr;
    Corv::i32 next = -1; // next entry of the same group
  };
  struct GroupEntry {
    Corv::i32 area = 0;   // total signed area of the members
    Corv::i32 index = -1; // -1: dissolved
    Corv::i32 first = -1; // first member entry
    Corv::u32 nearFlag = 0;
    CCrackRect box; // of the members; zeros until computed
  };

  // Builds every contour's pixel list and computes the stroke width and the
  // thresholds from the image and the line height (whole pixels).
  CWhiteBubbleFilter(CContourImage& image, Corv::i32 lineHeight);

  // Empties the cut list and processes every outer contour.
  void ProcessImage();
  void ProcessComponent(CContour* outer);

  TDistance GetStrokeWidth() const { return w_; }
  Corv::i32 GetCutCount() const { return cuts_.GetSize(); }
  CImagePoint GetCut(Corv::i32 i) const { return cuts_[i]; }
  const Corv::CFastArray<CImagePoint, 32>& Cuts() const { return cuts_; }
  CContourImage& GetContourImage() const { return image_; }
  // The thresholds in whole pixels: bubble reach, grouping distance, speck
  // size and cut length limit.
  Corv::i16 GetBubbleReach() const { return p1_; }
  Corv::i16 GetGroupingDistance() const { return p2_; }
  Corv::i16 GetSpeckSize() const { return p3_; }
  Corv::i16 GetCutLengthLimit() const { return p4_; }

  // The cut pixels painted black on an image of the given size.
  CRLEImage PaintCuts(Corv::i32 width, Corv::i32 height) const;

  // Deletes every member hole of the group from the contour tree and
  // dissolves the group.
  void DeleteHoleGroup(GroupEntry& group);

  // The channel of a cut: a 4-connected path from p to q that switches
  // direction whenever it crosses the line p-q (|dx| + |dy| + 1 points).
  static void BuildChannel(CImagePoint p, CImagePoint q, Corv::CFastArray<CImagePoint, 32>& path);

private:
  void RemoveRowsOfTinyHoles(CContour* outer);
  void CollectHoles(CContour* outer);
  void GroupSmallHoles();
  void LinkHoles(Corv::i32 i, Corv::i32 j);
  void JoinGroup(Corv::i32 entry, Corv::i32 group);
  bool IsGroupNear(GroupEntry& group, const CContour* outer);
  // Cuts a channel from hole a to contour b; limit < 0 means no limit.
  bool Cut(const CContour* a, const CContour* b, Corv::i32 limit);
  void ChainMembers(GroupEntry& group);

  TDistance w_;
  Corv::i32 lineHeight_;
  Corv::i16 p1_, p2_, p3_, p4_;
  CContourImage& image_;
  Corv::CFastArray<HoleEntry, 32> smallHoles_;
  Corv::CFastArray<GroupEntry, 32> groups_;
  Corv::CFastArray<CContour*, 32> largeHoles_;
  Corv::CFastArray<CImagePoint, 32> cuts_;
};

// The next element of the set after index, or -1.
int FindNextElementAfter(const Corv::CBitSet<32>& set, int index);
