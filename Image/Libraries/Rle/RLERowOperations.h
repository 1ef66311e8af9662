// Operations on row buffers of the run-length format (see RLEImage.h).
//
// A source is the first word of a row; functions over several rows walk
// `rows` consecutive rows. Writers return the word just past the last
// end-of-row word written; counters that walk rows return the word past the
// last row read. Nothing here allocates or checks its input: the rows must be
// valid and the destination large enough for the bound stated. "In place"
// means the destination may equal the source.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

// A one-word empty row, the second operand when one image has fewer rows.
extern const CRLERun RLE_EMPTY_ROW[1];

// Copies the rows unchanged. In place.
CRLERun* CopyRLERows(const CRLERun* src, CRLERun* dst, int rows);
// Adds dx to every start and end. In place.
CRLERun* ShiftRLERows(const CRLERun* src, CRLERun* dst, int dx, int rows);
// Keeps the run parts inside columns [left, right), moved by offset (normally
// -left). Output rows are never longer than their sources.
CRLERun* CropRLERows(const CRLERun* src, int left, int right, CRLERun* dst, int offset, int rows);
// Run pieces inside [left, right) and the black pixels they hold.
void CountRLERunsInColumns(const CRLERun* src, int left, int right, Corv::i32& runCount,
                           Corv::i32& blackCount, int rows);
Corv::i32 CountRLEBlackInColumns(const CRLERun* src, int rows, int left, int right);
// One row: union / intersection of rows a and b; at most len(a) + len(b) - 1 words.
CRLERun* UniteRLERows(const CRLERun* a, const CRLERun* b, CRLERun* dst);
CRLERun* IntersectRLERows(const CRLERun* a, const CRLERun* b, CRLERun* dst);
// Each of the rows intersected with the one row `mask`; at most
// len(mask) - 1 words more per row.
CRLERun* IntersectRLERowsWithRow(const CRLERun* src, const CRLERun* mask, CRLERun* dst, int rows);
// The complement of each row inside [0, width); at most one word more per row.
CRLERun* InvertRLERows(const CRLERun* src, CRLERun* dst, int width, int rows);
// Each row mirrored inside [0, width). In place.
CRLERun* MirrorRLERows(const CRLERun* src, CRLERun* dst, int width, int rows);
// Keeps only runs longer than maxLength. In place.
CRLERun* RemoveShortRLERuns(const CRLERun* src, CRLERun* dst, int maxLength, int rows);
// Joins neighbouring runs whose white gap is at most maxGap. In place.
CRLERun* FillShortRLEGaps(const CRLERun* src, CRLERun* dst, int maxGap, int rows);
// Every end + delta, joining runs that come to touch. In place.
CRLERun* WidenRLERunsRight(const CRLERun* src, CRLERun* dst, int delta, int rows);
// Every end - delta, never below start + 1. In place.
CRLERun* ShrinkRLERunsRight(const CRLERun* src, CRLERun* dst, int delta, int rows);
// map[i] = floor((i * newSize + offset) / oldSize) for i = 0 .. oldSize;
// offset in [0, oldSize).
void BuildRLEScaleMap(int newSize, int oldSize, Corv::i32* map, int offset);
// Each run [s, e) becomes [startMap[s], endMap[e]); empty results dropped,
// touching results joined. In place.
CRLERun* MapRLERows(const CRLERun* src, CRLERun* dst, const Corv::i32* startMap,
                    const Corv::i32* endMap, int rows);
// Every start and end times 2. In place.
CRLERun* DoubleRLECoordinates(const CRLERun* src, CRLERun* dst, int rows);
// One row of half resolution from rows a and b; at most len(a) + len(b) - 1 words.
CRLERun* ReduceRLERowPair(const CRLERun* a, const CRLERun* b, CRLERun* dst);
// counts[x] = vertical runs in column x; counts needs width + 1 entries.
void CountRLEColumnRuns(const CRLERun* rows, Corv::i32* counts, int width, int height);
// Writes the vertical runs of column x as a row at columnWrite[x] (advanced
// as it writes), each closed by an end-of-row word.
const CRLERun* WriteRLEColumns(const CRLERun* rows, CRLERun** columnWrite, int width, int height);

struct CRLERowProfile {
  Corv::i32 RightMargin; // width - end of the last run (width when empty)
  Corv::i32 LeftMargin;  // start of the first run (width when empty)
  Corv::i32 RunCount;    // smoothed over neighbouring rows when height >= 3
  Corv::i32 BlackCount;
};
const CRLERun* CalculateRLERowProfiles(const CRLERun* rows, CRLERowProfile* records, int width,
                                       int height);
// Empty rows at top and bottom, smallest first start and largest last end;
// all rows empty: topEmpty = height, bottomEmpty = 0, minStart = 0x7FFFFFFF, maxEnd = 0.
const CRLERun* FindRLEMargins(const CRLERun* rows, Corv::i32& topEmpty, Corv::i32& bottomEmpty,
                              Corv::i32& minStart, Corv::i32& maxEnd, int height);
// +1 at diff[start], -1 at diff[end + 1] for each run; diff needs width + 2 entries.
const CRLERun* AddRLERunsToDifferenceArray(const CRLERun* src, Corv::i16* diff, int rows);
