/*
 * Checks how a shared object is attached to and detached from the framework, and the path, folder
 * and version helpers beside it. The load tests open a real module whose constructor and
 * destructor call back into the framework; the steps leave events in a process-wide log, which is
 * compared with an exact list. The log, the environment variables, the shared files root and the
 * version outlive a test, so they are cleared or put back around their use.
 */
#include "corvel/Module.h"
#include "corvel/Testing.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

using namespace Corv;

namespace {

const CUnicodeString kModule = CUnicodeString::FromUtf8(CORVEL_TEST_MODULE);
const CString kName = "CorvelTestModule.so";

using Events = std::vector<CString>;

// What the module's constructor logs while the library is being opened. Init is not part of it,
// because it runs after the static part has ended.
const Events kAttach = {"BeginStaticPart", "AddNotUnloadingResourceModule", "RegisterModule",
                        "EndStaticPart"};
const Events kDetach = {"BeginStaticPart", "UnregisterModule", "RemoveResourceModule", "EndStaticPart"};

Events Join(std::initializer_list<Events> parts) {
  Events all;
  for (const Events& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The identifier and arguments of the framework error f raises.
template <class F> CErrorException* CatchError(F&& f) {
  // Returns the caught exception undeleted, so the caller must call Delete on it. Null means a
  // test failure has already been recorded, hence the ASSERT_NE before each use.
  try {
    f();
  } catch (CException* e) {
    if (auto* error = dynamic_cast<CErrorException*>(e)) return error;
    ADD_FAILURE() << "unexpected: " << e->GetErrorText().ToUtf8();
    e->Delete();
    return nullptr;
  }
  ADD_FAILURE() << "no exception";
  return nullptr;
}

class CorvelModuleLoad : public ::testing::Test {
protected:
  // The module reads these variables while it loads, so a value left in the environment would
  // change the outcome of an unrelated test.
  void SetUp() override {
    unsetenv("CORVEL_TEST_MODULE_FAIL_INIT");
    unsetenv("CORVEL_TEST_MODULE_FAIL_ATTACH");
    Testing::ClearEvents();
  }
  void TearDown() override {
    unsetenv("CORVEL_TEST_MODULE_FAIL_INIT");
    unsetenv("CORVEL_TEST_MODULE_FAIL_ATTACH");
  }
};

} // namespace

TEST_F(CorvelModuleLoad, LoadAndUnloadRunTheStepsInOrder) {
  ModuleHandle h = LoadModule(kModule);
  // Taken while the handle is still valid. After the unload it serves only as a key for asking
  // whether the module is registered.
  ModuleInstance instance = InstanceOf(h);
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(IsModuleRegistered(instance));
  EXPECT_EQ(Testing::Events(), Join({{"LoadModule " + kName}, kAttach, {"Init"}}));
  EXPECT_EQ(FileSystem::GetModuleFileNameW(instance), kModule);

  Testing::ClearEvents();
  UnloadModule(h);
  // Deinit comes before the destructor's events, so it runs while the module is still registered.
  EXPECT_EQ(Testing::Events(), Join({{"UnloadModule " + kName, "Deinit"}, kDetach}));
  EXPECT_FALSE(IsModuleRegistered(instance));
}

TEST_F(CorvelModuleLoad, LoadsAreCounted) {
  ModuleHandle first = LoadModule(kModule);
  // Dropping the first load's events lets the check below show that a second load runs neither the
  // constructor nor Init again.
  Testing::ClearEvents();
  ModuleHandle second = LoadModule(kModule);
  EXPECT_EQ(second, first);
  ModuleInstance instance = InstanceOf(first);
  UnloadModule(second);
  EXPECT_TRUE(IsModuleRegistered(instance));
  EXPECT_EQ(Testing::Events(), (Events{"LoadModule " + kName, "UnloadModule " + kName}));
  UnloadModule(first);
  EXPECT_FALSE(IsModuleRegistered(instance));
  // The log was not cleared after the second load, so it still starts with that load and the first
  // unload. Deinit and the detach steps follow only the unload that takes the count from 1 to 0.
  EXPECT_EQ(Testing::Events(), Join({{"LoadModule " + kName, "UnloadModule " + kName,
                                      "UnloadModule " + kName, "Deinit"},
                                     kDetach}));
}

TEST_F(CorvelModuleLoad, FailingInitUnloadsTheModuleAndTheErrorTravelsOn) {
  setenv("CORVEL_TEST_MODULE_FAIL_INIT", "1", 1);
  CErrorException* error = CatchError([] { LoadModule(kModule); });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->ErrorId(), "ERR_BAD_ARGUMENT");
  EXPECT_EQ(error->Args().at(0), CUnicodeString(u"init refused"));
  error->Delete();
  // No Deinit appears, since Init did not succeed, and no UnloadModule either: LoadModule itself
  // closes the library, as the caller got no handle to do it with.
  EXPECT_EQ(Testing::Events(), Join({{"LoadModule " + kName}, kAttach, {"Init"}, kDetach}));

  unsetenv("CORVEL_TEST_MODULE_FAIL_INIT"); // and it loads again afterwards
  ModuleHandle h = LoadModule(kModule);
  UnloadModule(h);
}

TEST_F(CorvelModuleLoad, FailedAttachIsCannotLoadModule) {
  setenv("CORVEL_TEST_MODULE_FAIL_ATTACH", "1", 1);
  CErrorException* error = CatchError([] { LoadModule(kModule); });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->ErrorId(), "ERR_CANNOT_LOAD_MODULE");
  ASSERT_EQ(error->Args().size(), 2u);
  EXPECT_EQ(error->Args()[0], kModule);
  // The second argument carries the text of the error recorded in the static part, so the source
  // and line given to CORV_INTERNAL_ERROR in the module reach the caller of LoadModule.
  EXPECT_NE(error->Args()[1].ToUtf8().find("tests/TestModule, line 31"), CString::npos)
      << error->Args()[1].ToUtf8();
  error->Delete();
  // The error is raised before AddNotUnloadingResourceModule, so that event is absent, while
  // RegisterModule stands after the catch and still runs. Detaching must therefore cope with a
  // resource module that was not added.
  EXPECT_EQ(Testing::Events(),
            Join({{"LoadModule " + kName, "BeginStaticPart", "RegisterModule", "EndStaticPart"}, kDetach}));
}

TEST_F(CorvelModuleLoad, RelativeOrMissingPathsAreCannotLoadModule) {
  Support::TempDir dir;
  const CUnicodeString paths[] = {
      u"CorvelTestModule.so",
      u"./CorvelTestModule.so",
      u"",
      CUnicodeString::FromUtf8((dir.Path() / "Absent.so").string()),
  };
  for (const CUnicodeString& path : paths) {
    SCOPED_TRACE(path.ToUtf8());
    CErrorException* error = CatchError([&] { LoadModule(path); });
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorId(), "ERR_CANNOT_LOAD_MODULE");
    error->Delete();
  }
  // A file that is not a shared object.
  CUnicodeString junk = CUnicodeString::FromUtf8(dir.Write("Junk.so", "not a module").string());
  CErrorException* error = CatchError([&] { LoadModule(junk); });
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->ErrorId(), "ERR_CANNOT_LOAD_MODULE");
  error->Delete();
}

TEST(CorvelModule, UnknownHandleOrNullInstanceIsInternalError) {
  int notAHandle = 0;
  // The unary plus turns the captureless lambdas into plain function pointers of one type, without
  // which the braced list would have no common element type.
  for (auto call : {+[](void* p) { UnloadModule(p); },
                    +[](void*) { FileSystem::GetModuleFileNameW(nullptr); },
                    +[](void*) { AddNotUnloadingResourceModule(nullptr); }}) {
    try {
      call(&notAHandle);
      ADD_FAILURE() << "no internal error";
    } catch (CException* e) {
      EXPECT_NE(dynamic_cast<CInternalError*>(e), nullptr);
      e->Delete();
    }
  }
  // Each internal error replaces the recorded source and line, so these values belong to the last
  // call of the list.
  EXPECT_EQ(Testing::LastInternalErrorSource(), "CorvelKit/src/corvelstatic");
  EXPECT_EQ(Testing::LastInternalErrorLine(), 48);
}

TEST(CorvelModule, StaticPartKeepsItsErrorUntilTheNextBracket) {
  BeginStaticPart();
  EXPECT_FALSE(HasStaticPartError());
  try {
    CORV_INTERNAL_ERROR("CorvelKit/src/sample", 9);
  } catch (CException* e) {
    RecordStaticPartError(e);
  }
  try {
    GenerateCheck(ERR_BAD_ARGUMENT, u"second");
  } catch (CException* e) {
    RecordStaticPartError(e);
  }
  EndStaticPart();
  EXPECT_TRUE(HasStaticPartError());
  EXPECT_EQ(StaticPartErrorText().ToUtf8(), "Internal error in CorvelKit/src/sample, line 9");
  BeginStaticPart();
  EXPECT_FALSE(HasStaticPartError());
  EndStaticPart();
}

TEST(CorvelModule, MainProgramIsNamedByItsRealPath) {
  // The address of a static variable lies inside the main program's image, so dladdr yields the
  // base that identifies it.
  static int here;
  Dl_info info{};
  ASSERT_NE(dladdr(&here, &info), 0);
  std::error_code ignored;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
  EXPECT_EQ(FileSystem::GetModuleFileNameW(info.dli_fbase).ToUtf8(), exe.string());
}

TEST(CorvelModule, VersionCanBeSteeredByTests) {
  EXPECT_EQ(GetCorvelKitVersion(), 12014);
  Testing::SetCorvelKitVersion(12013);
  EXPECT_EQ(GetCorvelKitVersion(), 12013);
  // Zero removes the override and brings the built-in version back.
  Testing::SetCorvelKitVersion(0);
  EXPECT_EQ(GetCorvelKitVersion(), 12014);
}

TEST(CorvelFileSystem, MergesAndSplitsPaths) {
  struct Case {
    std::u16string a, b, expected;
  };
  // Exactly one slash ends up at the joint, however many the two sides bring: "/opt/m//" and "/x"
  // give "/opt/m/x". An empty first part adds no slash, so a relative name stays relative.
  const Case cases[] = {
      {u"/opt/m", u"RegExp.dll", u"/opt/m/RegExp.dll"},
      {u"/opt/m/", u"RegExp.dll", u"/opt/m/RegExp.dll"},
      {u"/opt/m//", u"/x", u"/opt/m/x"},
      {u"/", u"x", u"/x"},
      {u"", u"x", u"x"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSystem::Merge(c.a, c.b), CUnicodeString(c.expected));
  EXPECT_EQ(FileSystem::Merge(u"/p/StandardPatterns/", u"Handprin", u"pts"),
            CUnicodeString(u"/p/StandardPatterns/Handprin.pts"));
  EXPECT_EQ(FileSystem::Merge(u"/p", u"name", u""), CUnicodeString(u"/p/name"));
  EXPECT_EQ(FileSystem::GetDrivePath(u"/opt/m/Scriptor.so"), CUnicodeString(u"/opt/m/"));
  EXPECT_EQ(FileSystem::GetDrivePath(u"Scriptor.so"), CUnicodeString());
}

TEST(CorvelFileSystem, SharedFilesFolderAndExistence) {
  Support::TempDir dir;
  CUnicodeString root = CUnicodeString::FromUtf8(dir.Path().string());
  dir.Write("StandardPatterns/a.pts", "x");
  EXPECT_EQ(GetSharedFilesFolder(u"/mod/", u"StandardPatterns", u""), CUnicodeString(u"/mod/StandardPatterns"));
  EXPECT_EQ(GetSharedFilesFolder(u"/mod/", u"A", u"B"), CUnicodeString(u"/mod/A/B"));
  SetSharedFilesRoot(root);
  CUnicodeString folder = GetSharedFilesFolder(u"/mod/", u"StandardPatterns", u"");
  // Put back before the checks, so that the override does not reach later tests. The folder
  // computed under it is already held in a variable.
  SetSharedFilesRoot(u"");
  EXPECT_EQ(folder, FileSystem::Merge(root, u"StandardPatterns"));
  EXPECT_TRUE(FileSystem::FolderExists(folder));
  EXPECT_FALSE(FileSystem::FileExists(folder));
  EXPECT_TRUE(FileSystem::FileExists(FileSystem::Merge(folder, u"a", u"pts")));
  EXPECT_FALSE(FileSystem::FolderExists(FileSystem::Merge(folder, u"a.pts")));
  EXPECT_FALSE(FileSystem::FileExists(FileSystem::Merge(folder, u"b.pts")));
}
