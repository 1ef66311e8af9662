// The window library: only its revision query is used.
#pragma once

#define TARN_API __attribute__((visibility("default")))

namespace TARN {

// The revision of the library (0).
TARN_API int GetTarnLibraryRevision();

namespace Testing {
// Makes GetTarnLibraryRevision answer another revision; 0 restores it.
TARN_API void SetTarnLibraryRevision(int revision);
}  // namespace Testing

}  // namespace TARN
