#include "support/ContourFixtures.h"

namespace Support {

std::string StepString(const CContour& contour) {
  static const char kLetters[] = "RDLU";
  std::string s;
  for (int i = 0; i < contour.GetStepCount(); ++i) s += kLetters[contour.GetStep(i) & 3];
  return s;
}

std::string ContourString(const CContour& contour) {
  CImagePoint p = contour.GetStartPoint();
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")" + StepString(contour);
}

std::string TreeString(const CContourList& list) {
  std::string s;
  for (const CContour* c = list.First(); c; c = c->GetNext()) {
    if (!s.empty()) s += ' ';
    s += ContourString(*c);
    if (!c->Children().IsEmpty()) s += "{" + TreeString(c->Children()) + "}";
  }
  return s;
}

} // namespace Support
