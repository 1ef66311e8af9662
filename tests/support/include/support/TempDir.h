// A temporary folder that is removed with everything in it at scope end.
#pragma once

#include <filesystem>
#include <string>

namespace Support {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (creating sub-folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& contents) const;

private:
  std::filesystem::path path_;
};

} // namespace Support
