/*
 * Gives a test its own folder under the system's temporary directory and removes it with its
 * contents on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scriptor-XXXXXX").string();
  // mkdtemp replaces the X characters in the buffer itself, so the path is taken from it
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& contents) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

} // namespace Support
