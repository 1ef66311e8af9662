/*
 * Holds one global pointer to the current statistics; each scope remembers the pointer it replaced
 * and puts it back, so scopes can nest.
 */
#include "Scriptor/Scriptor/PageStatistics.h"

namespace {
CPageStatistics* g_current = nullptr;
} // namespace

CPageStatistics* CurrentPageStatistics() { return g_current; }

CPageStatisticsScope::CPageStatisticsScope(CPageStatistics* statistics) : previous_(g_current) {
  g_current = statistics;
}

CPageStatisticsScope::~CPageStatisticsScope() { g_current = previous_; }
