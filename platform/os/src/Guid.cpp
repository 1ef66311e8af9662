// Random identifiers from the kernel's generator.
#include "os/Guid.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include <sys/random.h>

namespace Os {

namespace {

std::atomic<std::int32_t> injectedFailure{GUID_OK};

bool RandomBytes(unsigned char* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = getrandom(out + done, size - done, 0);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  if (done == size) return true;
  // No getrandom: the library's device, which reads the same source.
  try {
    std::random_device device;
    for (; done < size; done += sizeof(unsigned int)) {
      unsigned int word = device();
      std::size_t take = size - done < sizeof word ? size - done : sizeof word;
      std::memcpy(out + done, &word, take);
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::int32_t CreateGuid(Guid* guid) {
  if (!guid) return GUID_E_POINTER;
  std::int32_t failure = injectedFailure.load();
  if (failure != GUID_OK) return failure;
  unsigned char bytes[16];
  if (!RandomBytes(bytes, sizeof bytes)) return GUID_E_FAIL;
  Guid made;
  std::memcpy(&made.Data1, bytes, 4);
  std::memcpy(&made.Data2, bytes + 4, 2);
  std::memcpy(&made.Data3, bytes + 6, 2);
  std::memcpy(made.Data4, bytes + 8, 8);
  made.Data3 = static_cast<std::uint16_t>((made.Data3 & 0x0FFF) | 0x4000);  // version 4
  made.Data4[0] = static_cast<std::uint8_t>((made.Data4[0] & 0x3F) | 0x80);  // variant 1
  *guid = made;
  return GUID_OK;
}

namespace Testing {
void SetCreateGuidFailure(std::int32_t result) { injectedFailure.store(result); }
}  // namespace Testing

}  // namespace Os
