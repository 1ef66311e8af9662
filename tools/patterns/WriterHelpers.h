// Little-endian byte output shared by the pattern-file writers.
#pragma once

#include "Shared/RecTools/WeightNormalizationTable.h"

#include <cstring>
#include <vector>

namespace PatternTools {

template <class T> void Put(std::vector<Corv::u8>& out, T value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof value);
  std::memcpy(out.data() + at, &value, sizeof value);
}

// The table in its archive form.
void PutWeightTable(std::vector<Corv::u8>& out, const CWeightNormalizationTable& table);

} // namespace PatternTools
