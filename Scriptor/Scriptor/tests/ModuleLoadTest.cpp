// Loads the built module through the framework, as a host does.
#include "inc/RecognizerSession.h"

#include "corvel/Corvel.h"
#include "corvel/Testing.h"
#include "support/TempDir.h"
#include "tarn/Tarn.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build has to define the macro as the folder that holds Scriptor.dll and its siblings.
const fs::path kModuleDir = SCRIPTOR_MODULE_DIR;

Corv::CUnicodeString PathText(const fs::path& path) { return Corv::CUnicodeString::FromUtf8(path.string()); }

bool IsResident(const fs::path& path) {
  // RTLD_NOLOAD only asks whether the file is already loaded and never loads it. A handle that
  // comes back still counts as one more use, so it is closed again; otherwise the probe itself
  // would keep the module resident.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// The id stays empty when the exception is not a CErrorException, so a test that compares the id
// fails on any other kind of error.
struct LoadFailure {
  std::string id;
  std::string text;
};

// Loads a module that must fail to load.
LoadFailure FailedLoad(const fs::path& path) {
  try {
    Corv::ModuleHandle handle = Corv::LoadModule(PathText(path));
    // Reached only if the load succeeds. The module is released so that later tests do not find it
    // resident, and the failure is reported after the try block.
    Corv::UnloadModule(handle);
  } catch (Corv::CException* e) {
    LoadFailure failure;
    if (auto* error = dynamic_cast<Corv::CErrorException*>(e)) failure.id = error->ErrorId();
    failure.text = e->GetErrorText().ToUtf8();
    // The exception is caught by pointer and has to be deleted here. Both strings are copied out
    // first, because error points to the same object as e.
    e->Delete();
    return failure;
  }
  ADD_FAILURE() << "the load of " << path << " succeeded";
  return {};
}

// The event log and the version overrides are global to the process. The log is emptied before
// each test, and the overrides go back to 0, which means none, even when a test stops early.
class ModuleLoadTest : public ::testing::Test {
protected:
  void SetUp() override { Corv::Testing::ClearEvents(); }
  void TearDown() override {
    Corv::Testing::SetCorvelKitVersion(0);
    TARN::Testing::SetTarnLibraryRevision(0);
  }
};

TEST_F(ModuleLoadTest, LoadAndUnloadRunTheStepsInOrder) {
  // Siblings stay loaded once loaded; a sibling already resident from an
  // earlier load only counts one more use.
  auto siblingLoad = [](const char* name, const fs::path& file) {
    // The LoadModule event is logged on every load, the four steps after it only on the first.
    // With both siblings new the whole load gives 6 + 5 + 5 = 16 events, with both resident 6 + 1
    // + 1 = 8.
    std::vector<Corv::CString> steps{Corv::CString("LoadModule ") + name};
    if (!IsResident(file)) {
      for (const char* step : {"BeginStaticPart", "RegisterModule", "EndStaticPart", "Init"}) steps.push_back(step);
    }
    return steps;
  };
  // Built before the load, since afterwards both siblings are resident and the list would come out
  // too short.
  std::vector<Corv::CString> expected{
      "LoadModule Scriptor.dll",
      // attach: static part, static construction, registration
      "BeginStaticPart", "AddNotUnloadingResourceModule", "RegisterModule", "EndStaticPart",
      // initialisation: the siblings, then the initialiser list
      "Init"};
  // RegExp.dll comes before Recognizer.dll, and the lists are compared in order, so swapping these
  // two lines breaks the test.
  for (auto& step : siblingLoad("RegExp.dll", kModuleDir / "RegExp.dll")) expected.push_back(step);
  for (auto& step : siblingLoad("Recognizer.dll", kModuleDir / "Recognizer.dll")) expected.push_back(step);

  Corv::ModuleHandle handle = Corv::LoadModule(PathText(kModuleDir / "Scriptor.dll"));
  EXPECT_TRUE(Corv::IsObjectRegistered("HandprintedRecognizerSession"));
  EXPECT_TRUE(Corv::IsObjectRegistered("HandprintedRecognizerInfo"));
  EXPECT_EQ(Corv::Testing::Events(), expected);

  // Emptied again so that the next comparison sees the events of the unload alone. No sibling
  // appears among them.
  Corv::Testing::ClearEvents();
  Corv::UnloadModule(handle);
  EXPECT_EQ(Corv::Testing::Events(), (std::vector<Corv::CString>{
                                         "UnloadModule Scriptor.dll", "Deinit",
                                         // detach: unregistration before static destruction,
                                         // the static part closed after it
                                         "BeginStaticPart", "UnregisterModule", "RemoveResourceModule",
                                         "EndStaticPart"}));
  EXPECT_FALSE(Corv::IsObjectRegistered("HandprintedRecognizerSession"));
  EXPECT_FALSE(Corv::IsObjectRegistered("HandprintedRecognizerInfo"));
  EXPECT_FALSE(IsResident(kModuleDir / "Scriptor.dll"));
  // The module never unloads its siblings.
  EXPECT_TRUE(IsResident(kModuleDir / "RegExp.dll"));
  EXPECT_TRUE(IsResident(kModuleDir / "Recognizer.dll"));
}

// Each case overrides one check at a time. 12013 and 12015 lie on either side of the accepted
// 12014, so a newer framework is refused just like an older one. The third case passes the version
// check and fails on the revision, which the different source name proves.
TEST_F(ModuleLoadTest, WrongFrameworkVersionOrTarnRevisionFailsTheLoad) {
  struct Case {
    int version;
    int revision;
    const char* source;
    int line;
  };
  for (const Case& c : {Case{12013, 0, "CorvelKit/src/corvelstatic", 185},
                        Case{12015, 0, "CorvelKit/src/corvelstatic", 185},
                        Case{12014, 1, "Tarn/inc/TarnGlobals", 79}}) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " revision " << c.revision);
    Corv::Testing::SetCorvelKitVersion(c.version);
    TARN::Testing::SetTarnLibraryRevision(c.revision);
    LoadFailure failure = FailedLoad(kModuleDir / "Scriptor.dll");
    EXPECT_EQ(failure.id, "ERR_CANNOT_LOAD_MODULE");
    EXPECT_NE(failure.text.find(c.source), std::string::npos) << failure.text;
    EXPECT_EQ(Corv::Testing::LastInternalErrorSource(), c.source);
    EXPECT_EQ(Corv::Testing::LastInternalErrorLine(), c.line);
    // The failed attach was undone: nothing stays registered or loaded.
    EXPECT_FALSE(Corv::IsObjectRegistered("HandprintedRecognizerSession"));
    EXPECT_FALSE(IsResident(kModuleDir / "Scriptor.dll"));
  }
  Corv::Testing::SetCorvelKitVersion(0);
  TARN::Testing::SetTarnLibraryRevision(0);
  // With the overrides gone the same file loads again, so the failed attempts left nothing behind
  // that blocks a later load. An exception here would fail the test.
  Corv::UnloadModule(Corv::LoadModule(PathText(kModuleDir / "Scriptor.dll")));
}

TEST_F(ModuleLoadTest, SiblingsComeFromTheModulesOwnFolderOnly) {
  Support::TempDir copy;
  for (const char* name : {"Scriptor.dll", "RegExp.dll", "Recognizer.dll"}) {
    fs::copy_file(kModuleDir / name, copy.Path() / name);
  }
  // Earlier tests in the same process may have left the build folder's siblings resident, so the
  // state is recorded and compared instead of being expected to be false.
  const bool buildRegExp = IsResident(kModuleDir / "RegExp.dll");
  const bool buildRecognizer = IsResident(kModuleDir / "Recognizer.dll");
  Corv::ModuleHandle handle = Corv::LoadModule(PathText(copy.Path() / "Scriptor.dll"));
  EXPECT_TRUE(IsResident(copy.Path() / "RegExp.dll"));
  EXPECT_TRUE(IsResident(copy.Path() / "Recognizer.dll"));
  // The build folder's siblings were not touched.
  EXPECT_EQ(IsResident(kModuleDir / "RegExp.dll"), buildRegExp);
  EXPECT_EQ(IsResident(kModuleDir / "Recognizer.dll"), buildRecognizer);
  Corv::UnloadModule(handle);

  // A sibling missing beside the module fails the load, though the build
  // folder holds one.
  Support::TempDir partial;
  // Recognizer.dll is left out on purpose.
  for (const char* name : {"Scriptor.dll", "RegExp.dll"}) {
    fs::copy_file(kModuleDir / name, partial.Path() / name);
  }
  LoadFailure failure = FailedLoad(partial.Path() / "Scriptor.dll");
  EXPECT_EQ(failure.id, "ERR_CANNOT_LOAD_MODULE");
  // The error names the path beside the copied module, which shows where the sibling was looked
  // for.
  EXPECT_NE(failure.text.find((partial.Path() / "Recognizer.dll").string()), std::string::npos) << failure.text;
  EXPECT_FALSE(IsResident(partial.Path() / "Scriptor.dll"));
  EXPECT_FALSE(Corv::IsObjectRegistered("HandprintedRecognizerSession"));
}

TEST_F(ModuleLoadTest, ModuleAllocationsGoToTheCurrentManagerOnly) {
  Corv::ModuleHandle handle = Corv::LoadModule(PathText(kModuleDir / "Scriptor.dll"));
  {
    Corv::CHeapManager heap;
    // Declared after the heap, so it is destroyed first and the heap is no longer current when it
    // goes away.
    Corv::CMemoryManagerSwitcher switcher(&heap);
    // Taken after the switch, so anything the switch itself might allocate is not counted as the
    // session's.
    std::size_t before = heap.BlocksInUse();
    auto* own = new std::vector<int>(100); // the test's own allocation stays outside
    EXPECT_EQ(heap.BlocksInUse(), before);
    Corv::CPtr<IRecognizerSession> session =
        Corv::CreateObject<IRecognizerSession>("HandprintedRecognizerSession");
    EXPECT_GT(heap.BlocksInUse(), before);
    // Dropping the only reference has to bring the count back to its start, so a block the session
    // leaves behind shows up here. The session must also be gone before the module is unloaded,
    // since its code lives there.
    session = nullptr;
    EXPECT_EQ(heap.BlocksInUse(), before);
    delete own;
  }
  Corv::UnloadModule(handle);
}

} // namespace
