// Handprinted digits for the recognition tests: lines of jittered stroke
// digits laid out as a free line or in comb cells, and small "Handprinted"
// pattern sets trained from such digits and served by a test patterns
// manager.
#pragma once

#include "support/CombineFixtures.h"

#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Rect.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Support {

enum class EDigitLayout { FreeLine, CombCells };

struct CDigitLine {
  CRLEImage Image;
  // Where each digit's box lies (line coordinates, right and bottom
  // exclusive); for comb cells, the cells.
  std::vector<Corv::CRect> Boxes;
  Corv::i32 BaseLine = 0;
  Corv::i32 XHeight = 0;
};

// The digits (of SyntheticDigits) drawn size pixels high with the jitter of
// the seed, side by side with gaps of gap columns, or one per comb cell of
// 1.5 x size columns.
CDigitLine DigitLine(unsigned seed, const std::string& digits, int size, EDigitLayout layout, int gap = 0);

// A patterns manager serving the five statistical families of "Handprinted"
// trained from perDigit jittered samples of each synthetic digit (seed),
// with the empty-but-valid structural companions: the styles-only
// structural codes and empty structural sets of "Handprinted", "Erasure"
// and "Checkmark", and the empty error set. The files are written in folder,
// then read back (of "Checkmark" only the structural code: its structural
// set would need check-mark families the test set does not train). Sets of
// "Erasure" and "Checkmark" are served by kind and set name.
class CHandprintedTestSet : public CFixedPatternsManager {
public:
  CHandprintedTestSet(const std::filesystem::path& folder, unsigned seed, int perDigit, int size);
  // The five families of a folder trained before.
  explicit CHandprintedTestSet(const std::filesystem::path& folder);
  Corv::CPtr<CPatternsHandle> GetPatternsHandle(const Corv::CString& kind, const Corv::CString& setName,
                                                const CPatternList* list) override;

private:
  void Serve(const std::filesystem::path& folder);
  // "kind/set" -> handle, for the sets other than "Handprinted".
  std::map<std::string, Corv::CPtr<CPatternsHandle>> namedSets_;
};

} // namespace Support
