// Globally unique identifiers: 128 random bits in the usual GUID layout.
#pragma once

#include <cstdint>

namespace Os {

struct Guid {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  friend bool operator==(const Guid&, const Guid&) = default;
};

// Result codes of CreateGuid.
inline constexpr std::int32_t GUID_OK = 0;
inline constexpr std::int32_t GUID_E_FAIL = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t GUID_E_POINTER = static_cast<std::int32_t>(0x80004003u);

// Fills guid with a new random (version 4) identifier. Answers GUID_OK, or a
// failure code when no random bits could be had (guid is then left alone).
std::int32_t CreateGuid(Guid* guid);

namespace Testing {
// Makes every CreateGuid answer the given failure code; GUID_OK restores it.
void SetCreateGuidFailure(std::int32_t result);
}  // namespace Testing

}  // namespace Os
