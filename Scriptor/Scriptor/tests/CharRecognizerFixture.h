// The module's registries as at load and a shared files folder with the
// trained statistical sets beside a styles-only structural set and an empty
// error set: what single-character recognition needs in a test process.
// Shared by the tests and the benchmark of single-character recognition.
#pragma once

#include "Scriptor/Scriptor/ModuleRegistration.h"

#include "tools/patterns/ErrorPatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "glyphbase/Glyphbase.h"
#include "corvel/Setup.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace CharRecognizerFixture {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, const std::vector<Corv::u8>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every static step of the module but the checks of the loading framework,
// the module's resources and its shared files folder, which belong to a
// loaded module; the steps are undone in reverse order.
class CModuleStatics {
public:
  CModuleStatics() {
    const CModuleStaticStep* steps = ModuleStaticSteps(&count_);
    for (int i = 0; i < count_; ++i)
      if (!Skipped(steps[i].Name) && steps[i].Construct) steps[i].Construct();
  }
  ~CModuleStatics() {
    const CModuleStaticStep* steps = ModuleStaticSteps(&count_);
    for (int i = count_ - 1; i >= 0; --i)
      if (!Skipped(steps[i].Name) && steps[i].Destruct) steps[i].Destruct();
  }
  CModuleStatics(const CModuleStatics&) = delete;
  CModuleStatics& operator=(const CModuleStatics&) = delete;

private:
  static bool Skipped(const char* name) {
    for (const char* s : {"CorvelKitVersion", "TarnRevision", "ResourceModule", "SharedFilesFolder"})
      if (std::strcmp(name, s) == 0) return true;
    return false;
  }
  int count_ = 0;
};

// A temporary shared files root whose "StandardPatterns" holds the trained
// statistical files of trainedSets and the written structural and error
// sets. The patterns manager keeps the folder it found first: one per process.
class CPatternsFolder {
public:
  explicit CPatternsFolder(const fs::path& trainedSets) {
    const fs::path folder = temp_.Path() / "StandardPatterns";
    fs::create_directories(folder);
    for (const char* ext : {"pts", "ptc", "rseg", "ptv", "pto"})
      fs::copy_file(trainedSets / (std::string("Handprin.") + ext), folder / (std::string("Handprin.") + ext));
    PatternTools::CStructCodeFile styles;
    styles.WritingStyles = {{Languages::GetId("English"), u"Print"}};
    for (const char* name : {"Handprin", "Erasure"}) {
      WriteBytes(folder / (std::string(name) + ".spt"), PatternTools::WriteStructCodeFile(styles));
      WriteBytes(folder / (std::string(name) + ".str"), PatternTools::WriteStructPatternFile({}));
    }
    WriteBytes(folder / "Handprin.pte", PatternTools::WriteErrorPatternFile({}));
    Corv::SetSharedFilesRoot(Corv::CUnicodeString::FromUtf8(temp_.Path().string()));
  }
  ~CPatternsFolder() { Corv::SetSharedFilesRoot({}); }

  const fs::path& Root() const { return temp_.Path(); }

private:
  Support::TempDir temp_;
};

} // namespace CharRecognizerFixture
