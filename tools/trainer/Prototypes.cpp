/*
 * Splits points with k-means, so that samples of different shapes end up in different groups.
 * Starting centres are drawn one by one, favouring points far from those already chosen, then
 * assignment and averaging alternate until nothing moves or the iteration limit is reached. Labels
 * are finally made dense, which the group count relies on.
 */
#include "tools/trainer/Prototypes.h"

#include <algorithm>
#include <limits>
#include <map>
#include <random>

namespace PatternTraining {

namespace {

constexpr int kIterations = 25;
constexpr int kMinGroupSize = 8;

double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return d;
}

// A draw in [0, 1) from the generator's own bits (the same on every library).
double Uniform(std::mt19937& rng) { return static_cast<double>(rng()) / 4294967296.0; }

} // namespace

std::vector<int> ClusterSamples(const std::vector<const std::vector<double>*>& points, int k, Corv::u32 seed) {
  const int n = static_cast<int>(points.size());
  std::vector<int> group(static_cast<std::size_t>(n), 0);
  // Caps k so that groups average at least eight points: 20 points with k = 16 give 2 groups. No
  // points give an empty result.
  k = std::max(1, std::min(k, n / kMinGroupSize));
  if (k == 1 || n == 0) return group;

  std::mt19937 rng(seed);
  std::vector<std::vector<double>> centres{*points[rng() % static_cast<Corv::u32>(n)]};
  std::vector<double> nearest(static_cast<std::size_t>(n));
  while (static_cast<int>(centres.size()) < k) {
    double total = 0;
    for (int i = 0; i < n; ++i) {
      nearest[i] = std::numeric_limits<double>::max();
      for (const auto& c : centres) nearest[i] = std::min(nearest[i], Distance(*points[i], c));
      total += nearest[i];
    }
    if (total <= 0) break; // every point sits on a centre
    double pick = Uniform(rng) * total;
    // The last point is the fallback when rounding leaves pick at zero or above after the whole
    // walk.
    int chosen = n - 1;
    for (int i = 0; i < n; ++i) {
      pick -= nearest[i];
      if (pick < 0) {
        chosen = i;
        break;
      }
    }
    centres.push_back(*points[chosen]);
  }

  for (int iteration = 0; iteration < kIterations; ++iteration) {
    bool changed = false;
    for (int i = 0; i < n; ++i) {
      int best = 0;
      double bestDistance = std::numeric_limits<double>::max();
      for (int c = 0; c < static_cast<int>(centres.size()); ++c) {
        const double d = Distance(*points[i], centres[c]);
        if (d < bestDistance) {
          bestDistance = d;
          best = c;
        }
      }
      changed |= group[i] != best;
      group[i] = best;
    }
    // Labels start at 0, so an unchanged first pass proves nothing: the centres are still the
    // seeds, not means.
    if (!changed && iteration > 0) break;
    for (auto& c : centres) std::fill(c.begin(), c.end(), 0.0);
    std::vector<int> sizes(centres.size(), 0);
    for (int i = 0; i < n; ++i) {
      ++sizes[group[i]];
      for (std::size_t f = 0; f < centres[group[i]].size(); ++f) centres[group[i]][f] += (*points[i])[f];
    }
    for (std::size_t c = 0; c < centres.size(); ++c)
      if (sizes[c] > 0)
        for (double& v : centres[c]) v /= sizes[c];
  }

  std::map<int, int> renumbered;
  for (int& g : group) {
    // The size is taken before insertion, so labels 2, 0, 2 become 0, 1, 0.
    const auto found = renumbered.try_emplace(g, static_cast<int>(renumbered.size())).first;
    g = found->second;
  }
  return group;
}

int GroupCount(const std::vector<int>& groups) {
  int count = 0;
  for (int g : groups) count = std::max(count, g + 1);
  return count;
}

} // namespace PatternTraining
