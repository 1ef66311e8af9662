// Contour test fixtures: readable descriptions of contours and contour trees.
#pragma once

#include "Shared/RecTools/ContourImage.h"

#include <string>

namespace Support {

// The steps of a contour as letters: R (+x), D (+y), L (-x), U (-y).
std::string StepString(const CContour& contour);

// One contour as "(x,y)STEPS" with its start point.
std::string ContourString(const CContour& contour);

// A list of contours and their subtrees: "(x,y)STEPS{children} ..." in
// list order, siblings separated by blanks.
std::string TreeString(const CContourList& list);
inline std::string TreeString(const CContourImage& image) { return TreeString(image.OuterContours()); }

} // namespace Support
