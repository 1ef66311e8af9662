#include "Shared/RecTools/ConfidenceTables.h"

#include "Shared/RecTools/InitializerList.h"

#include <cmath>

unsigned char QualityToConfidence[256];
unsigned char QualityToConfidence255[256];

namespace {

CInitializerListEntry g_confidenceTablesEntry(PRIORITY_CONFIDENCE_TABLES, InitConfidenceTables, nullptr);

// Rounds half away from zero, truncating toward zero.
long RoundHalfAway(double t) {
  return static_cast<long>(t > 0.0 ? t + 0.5 : t - 0.5);
}

} // namespace

void InitConfidenceTables() {
  for (int q = 0; q < 256; ++q) {
    const double x = q / 255.0;

    double v = 1.0 + 0.154 * std::log(1.0 - 0.9975 * x);
    if (v <= 0.1) v = 0.1;
    long fine = RoundHalfAway((v - 0.1) / 0.9 * 255.0);
    if (fine < 0) fine = 0;
    if (fine > 255) fine = 255;
    QualityToConfidence255[q] = static_cast<unsigned char>(fine);

    double c = 1.0 + 0.15 * std::log(1.0 - 0.9987 * x);
    if (c < 0.0) c = 0.0;
    long confidence = RoundHalfAway(c * 55.0);
    if (confidence > 255) confidence = 255;
    QualityToConfidence[q] = static_cast<unsigned char>(confidence);
  }
}

void RegisterConfidenceTables() { ModuleInitializers.Add(&g_confidenceTablesEntry); }

void UnregisterConfidenceTables() {
  if (g_confidenceTablesEntry.Owner()) g_confidenceTablesEntry.Owner()->Remove(&g_confidenceTablesEntry);
}
