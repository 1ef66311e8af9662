// Corruptions of a stored archive for robustness tests: the archive cut, a
// bit flipped, a word overwritten with a huge, negative or small value, a
// word inserted, or a piece copied over another place. Seeded, so every run
// sees the same archives.
#pragma once

#include "corvel/Types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace Support {

class CArchiveMutator {
public:
  explicit CArchiveMutator(std::uint32_t seed) : random_(seed) {}
  std::size_t Below(std::size_t n) { return n <= 1 ? 0 : random_() % n; }

  Corv::u32 Word(std::size_t size) {
    switch (Below(4)) {
    case 0: {
      const Corv::u32 extremes[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x40000000u, 0x00010000u};
      return extremes[Below(5)];
    }
    case 1: return static_cast<Corv::u32>(Below(size + 8));
    case 2: return static_cast<Corv::u32>(Below(4));
    default: return random_();
    }
  }

  std::vector<Corv::u8> Mutate(std::vector<Corv::u8> bytes) {
    const std::size_t size = bytes.size();
    switch (Below(5)) {
    case 0: bytes.resize(Below(size)); break;
    case 1: bytes[Below(size)] ^= static_cast<Corv::u8>(1u << Below(8)); break;
    case 2: {
      const Corv::u32 word = Word(size);
      std::memcpy(bytes.data() + Below(size - 3), &word, 4);
      break;
    }
    case 3: {
      const Corv::u32 word = Word(size);
      const auto* w = reinterpret_cast<const Corv::u8*>(&word);
      bytes.insert(bytes.begin() + static_cast<long>(Below(size + 1)), w, w + 4);
      break;
    }
    default: { // a piece of the archive copied over another place
      const std::size_t from = Below(size), to = Below(size);
      const std::size_t length = std::min({1 + Below(24), size - from, size - to});
      std::vector<Corv::u8> piece(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + length));
      std::copy(piece.begin(), piece.end(), bytes.begin() + static_cast<long>(to));
      break;
    }
    }
    return bytes;
  }

private:
  std::mt19937 random_;
};

} // namespace Support
