/*
 * Checks typed settings that are looked up by section and key in an ini file, cached, and replaced
 * by a default when absent or unreadable. The CCacheSetup objects are shared by all the tests, so
 * naming a file, setting a value or resetting the cache must make them look again.
 * SettingsReadCount tells how often the file was read since it was named, which is how the tests
 * tell a cached answer from a fresh one.
 */
#include "corvel/Setup.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Corv;

namespace {

// constinit demands initialisation at compile time, so these objects can be used from other static
// initialisers; the file is consulted at Get, not here.
constinit CCacheSetup<bool> forceReload("Scribal\\Control", "ForcePatternsReload", false);
constinit CCacheSetup<bool> disableReorder("Scribal\\Control", "DisableBlockReordering", true);
constinit CCacheSetup<int> highlight("Scribal\\Highlight", "EditorHighlightLevel", 2);
constinit CCacheSetup<double> filled("CheckmarkParams", "DefaultSurelyFilledThreshold", 90.0);
constinit CCacheSetup<int> missing("Scribal\\Highlight", "NotThere", -7);
constinit CCacheSetup<int> wrongSection("Scribal", "EditorHighlightLevel", 11);
constinit CCacheSetup<int> garbage("Debug", "Level", 3);
constinit CCacheSetup<int> hex("Debug", "Mask", 0);
constinit CCacheSetup<bool> word("Debug", "Verbose", false);

// The text mixes forms the parser must accept: a comment line, blanks around the equals sign, an
// empty line, and a line ending in CR LF, where a CR kept in the value could spoil the number.
const char* kSettings = "; settings of the tests\n"
                        "[Scribal\\Control]\n"
                        "ForcePatternsReload=1\n"
                        "DisableBlockReordering = 0\n"
                        "\n"
                        "[Scribal\\Highlight]\n"
                        "EditorHighlightLevel=-4\r\n"
                        "[CheckmarkParams]\n"
                        "DefaultSurelyFilledThreshold=87.5\n"
                        "[Debug]\n"
                        "Level=12abc\n"
                        "Mask=0xFFFFFFFF\n"
                        "Verbose=true\n";

class CorvelSettings : public ::testing::Test {
protected:
  void SetUp() override { SetSettingsFile(dir.Write("settings.ini", kSettings).string()); }
  // The fixture's directory is destroyed after TearDown, so the settings let go of the file before
  // it disappears.
  void TearDown() override { SetSettingsFile(""); }
  Support::TempDir dir;
};

} // namespace

TEST_F(CorvelSettings, ReadsSectionsAndKeysAsTheyStand) {
  EXPECT_TRUE(forceReload.Get());
  EXPECT_FALSE(disableReorder.Get());
  EXPECT_EQ(highlight.Get(), -4);
  EXPECT_DOUBLE_EQ(filled.Get(), 87.5);
  EXPECT_EQ(missing.Get(), -7);
  EXPECT_EQ(wrongSection.Get(), 11);  // "Scribal" is not "Scribal\Control"
  EXPECT_EQ(garbage.Get(), 3);        // a text that does not parse keeps the default
  EXPECT_EQ(hex.Get(), -1);           // a 32-bit word
  EXPECT_TRUE(word.Get());
  // Nine settings were asked for, among them an absent key and one that does not parse, yet the
  // file was read once.
  EXPECT_EQ(SettingsReadCount(), 1);
}

TEST_F(CorvelSettings, AreReadOnceUntilTheCacheIsReset) {
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(highlight.Get(), -4);
    EXPECT_TRUE(forceReload);
    EXPECT_EQ(missing.Get(), -7);
  }
  EXPECT_EQ(SettingsReadCount(), 1);

  // A changed file is not seen while the values are cached...
  dir.Write("settings.ini", "[Scribal\\Highlight]\nEditorHighlightLevel=9\n");
  EXPECT_EQ(highlight.Get(), -4);
  EXPECT_EQ(SettingsReadCount(), 1);
  // ...and is read again after a reset.
  ResetSettingsCache();
  EXPECT_EQ(highlight.Get(), 9);
  EXPECT_FALSE(forceReload.Get()); // gone from the file: the default
  EXPECT_EQ(SettingsReadCount(), 2);
}

TEST_F(CorvelSettings, HostSetSettingsGoOverTheFileUntilAFileIsNamed) {
  EXPECT_EQ(highlight.Get(), -4);
  SetSetting("Scribal\\Highlight", "EditorHighlightLevel", "5");
  SetSetting("Scribal\\Highlight", "NotThere", "8");
  // The value -4 was already cached above, so SetSetting has to invalidate it.
  EXPECT_EQ(highlight.Get(), 5);
  EXPECT_EQ(missing.Get(), 8);
  EXPECT_TRUE(forceReload.Get()); // the file's other settings stay
  // The path and contents are the same as before; naming the file is enough to drop the host's
  // values.
  SetSettingsFile(dir.Write("settings.ini", kSettings).string());
  EXPECT_EQ(highlight.Get(), -4);
  EXPECT_EQ(missing.Get(), -7);
}

TEST_F(CorvelSettings, ManyThreadsReadTheFileOnce) {
  std::vector<std::thread> threads;
  // Each thread counts in its own element and the vector is not resized, so no lock is needed; the
  // main thread reads it after the joins.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&wrong, t] {
      for (int i = 0; i < 2000; ++i) {
        if (highlight.Get() != -4) ++wrong[static_cast<std::size_t>(t)];
        // 87.5 has an exact binary form, so comparing without a tolerance is correct.
        if (filled.Get() != 87.5) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
  EXPECT_EQ(SettingsReadCount(), 1);
}

TEST(CorvelSettingsWithoutFile, GiveDefaults) {
  SetSettingsFile("");
  EXPECT_EQ(highlight.Get(), 2);
  EXPECT_TRUE(disableReorder.Get());
  // An empty name means no attempt to read at all, while the absent file below counts as one read.
  EXPECT_EQ(SettingsReadCount(), 0);
  Support::TempDir dir;
  SetSettingsFile((dir.Path() / "absent.ini").string());
  EXPECT_DOUBLE_EQ(filled.Get(), 90.0);
  EXPECT_EQ(SettingsReadCount(), 1);
  SetSettingsFile("");
}
