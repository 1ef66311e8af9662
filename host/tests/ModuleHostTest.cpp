/*
 * Checks loading and unloading of the module, the report made about it, and the choice of the
 * shared files folder. The loading tests use the real modules in kModuleDir and then ask the
 * loader or the object registry what is still present. The folder test changes a setting shared by
 * the whole process and must put it back.
 */
#include "host/ModuleHost.h"

#include "support/TempDir.h"

#include "corvel/Module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kModuleDir = SCRIPTOR_MODULE_DIR;

TEST(ModuleHostTest, ReportsTheModuleItsSiblingsAndTheSessionCreated) {
  ScriptorHost::CLoadReport report = ScriptorHost::LoadAndReport(kModuleDir);
  char resolved[PATH_MAX];
  // The report holds resolved paths, so links in kModuleDir have to be resolved before comparing.
  ASSERT_NE(realpath(kModuleDir.c_str(), resolved), nullptr);
  std::string folder = resolved;
  EXPECT_EQ(report.modulePath, folder + "/Scriptor.dll");
  EXPECT_EQ(report.siblings, (std::vector<std::string>{folder + "/RegExp.dll", folder + "/Recognizer.dll"}));
  ASSERT_EQ(report.classes.size(), 1u);
  EXPECT_TRUE(report.classes[0].created);
  EXPECT_EQ(ScriptorHost::FormatReport(report),
            "module: " + folder + "/Scriptor.dll\n"
            "sibling loaded: " + folder + "/RegExp.dll\n"
            "sibling loaded: " + folder + "/Recognizer.dll\n"
            "class: HandprintedRecognizerSession created as IRecognizerSession\n");
  // The module and the engine are gone once the report is made.
  EXPECT_EQ(dlopen((folder + "/MorphologyEngine.dll").c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
  // RTLD_NOLOAD does not load anything: it gives null unless the library is already in the
  // process.
  EXPECT_EQ(dlopen((folder + "/Scriptor.dll").c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST(ModuleHostTest, TheEngineIsLoadedBesideTheModule) {
  {
    // The inner scope destroys the host before the last check, which expects the engine's name to
    // be gone.
    ScriptorHost::CModuleHost host(kModuleDir);
    EXPECT_TRUE(Corv::IsObjectRegistered("MorphologyEngine.5"));
    EXPECT_TRUE(Corv::IsObjectRegistered("MorphologyEngine.5.RecRequestProcessor"));
  }
  EXPECT_FALSE(Corv::IsObjectRegistered("MorphologyEngine.5"));
}

TEST(ModuleHostTest, MissingModuleIsAFrameworkError) {
  bool failed = false;
  try {
    ScriptorHost::LoadAndReport("/nonexistent/modules");
  } catch (Corv::CException* e) {
    failed = true;
    e->Delete();
  }
  EXPECT_TRUE(failed);
}

} // namespace

TEST(ModuleHostTest, TheSharedFilesFolderMustHoldStandardPatterns) {
  Support::TempDir temp;
  const std::string root = temp.Path().string();
  // Three refusals: an empty name, a missing folder, and an existing folder without
  // StandardPatterns inside.
  for (const std::string& refused : {std::string(), root + "/missing", root}) {
    try {
      ScriptorHost::UseSharedFilesFolder(refused);
      ADD_FAILURE() << "accepted '" << refused << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("'" + refused + "'"), std::string::npos) << e.what();
    }
  }
  // The pattern file is empty, so accepting the folder does not depend on its content.
  temp.Write("StandardPatterns/Handprin.pts", "");
  ScriptorHost::UseSharedFilesFolder(root);
  // The root set above wins over the folder passed as the first argument.
  EXPECT_EQ(Corv::GetSharedFilesFolder(u"elsewhere", u"StandardPatterns", u"").ToUtf8(), root + "/StandardPatterns");
  // Clears the root, which would otherwise point later tests at this temporary folder.
  Corv::SetSharedFilesRoot({});
}
