/*
 * Checks the path from page image and field layout to recognised text, first through the library
 * calls and then through the built program. A layout is parsed against the page's width and
 * height, a page image is loaded into one gray byte per pixel, and both go to ReadFields, whose
 * results are compared as a formatted table. Library failures arrive as CJobError and are matched
 * by a fragment of their message; program failures are matched by exit status and printed text.
 * Most tests start from the same example form, and files made on the way go into a temporary
 * folder.
 */
#include "host/ModuleHost.h"
#include "host/PageReader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

using ScriptorHost::CJobError;

// Turns a failure into text that can be searched. A call that does not throw gives an empty
// string, in which no expected fragment is found, so a missing error fails the test. Exceptions of
// other types pass through to the test framework.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const CJobError& e) {
    return e.what();
  }
  return {};
}

TEST(FieldLayoutTest, ReadsLineAndCombFields) {
  // The last two arguments are the page's width and height. Both fields fit in 200 x 100: the
  // first ends at 110 across and 50 down, the second at 100 and 90.
  ScriptorHost::CFieldLayout layout = ScriptorHost::ParseFieldLayout(R"({"resolution": 200, "fields": [
      {"name": "a", "rect": [10, 10, 100, 40], "allowed": "0123"},
      {"name": "b", "rect": [10, 60, 90, 30], "kind": "comb", "cells": 3, "textType": 0}]})",
                                                                     200, 100);
  EXPECT_EQ(layout.Resolution, 200);
  // Stops the test here on a wrong count, since the lines below index both fields.
  ASSERT_EQ(layout.Fields.size(), 2u);
  // The JSON rect is left, top, width, height, while Rect holds edges: 10 + 100 = 110.
  EXPECT_EQ(layout.Fields[0].Rect.Right, 110);
  EXPECT_EQ(layout.Fields[0].Allowed, u"0123");
  // The layout names no language, so a nonzero id must come from a default.
  EXPECT_NE(layout.Fields[0].LanguageId, 0);
  EXPECT_TRUE(layout.Fields[1].Comb);
  ASSERT_EQ(layout.Fields[1].Cells.size(), 3u);
  // Three cells share the width of 90, 30 each, starting at the field's left edge: 10-40, 40-70,
  // 70-100.
  EXPECT_EQ(layout.Fields[1].Cells[1].Left, 40);
  EXPECT_EQ(layout.Fields[1].Cells[2].Right, 100);
  EXPECT_EQ(layout.Fields[1].TextType, 0);
}

TEST(FieldLayoutTest, MalformedLayoutsGiveClearErrors) {
  // Pairs a layout with a fragment its message must contain. The page is 200 wide, so left 150
  // plus width 100 reaches 250 and is refused, while a negative left has its own wording.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not valid JSON"},
      {"[]", "\"fields\" array"},
      {R"({"fields": []})", "no fields"},
      {R"({"fields": [{"name": "a"}]})", "has no rect"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 3]}]})", "[left, top, width, height]"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 0, 5]}]})", "positive width"},
      {R"({"fields": [{"name": "a", "rect": [150, 2, 100, 5]}]})", "outside the image"},
      {R"({"fields": [{"name": "a", "rect": [-1, 2, 10, 5]}]})", "outside the page"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 10, 5], "language": "Klingon"}]})", "unknown language"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 10, 5], "kind": "comb"}]})", "without cells"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 10, 5], "kind": "comb", "cells": [[0, 2, 5, 5]]}]})",
       "outside the field"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 10, 5], "kind": "circle"}]})", "line, comb or box"},
      {R"({"fields": [{"name": "a", "rect": [1, 2, 10, 5], "textType": "x"}]})", "textType"},
      {R"({"resolution": 0, "fields": [{"rect": [1, 2, 10, 5]}]})", "resolution"},
  };
  for (const auto& [text, want] : cases) {
    const std::string error = ErrorOf([&] { ScriptorHost::ParseFieldLayout(text, 200, 100); });
    EXPECT_NE(error.find(want), std::string::npos) << text << " -> " << error;
  }
}

TEST(PageImageTest, ReadsTheExampleAndRefusesWhatIsNoImage) {
  ScriptorHost::CPageBitmap page = ScriptorHost::LoadPageImage(SCRIPTOR_SOURCE_DIR "/examples/form.png");
  EXPECT_EQ(page.Width, 640);
  EXPECT_EQ(page.Height, 320);
  EXPECT_EQ(page.Resolution, 300);
  // One byte per pixel with no row padding, so pixel (x, y) is at y * Width + x.
  EXPECT_EQ(page.Gray.size(), 640u * 320u);

  Support::TempDir dir;
  const std::string empty = (dir.Path() / "empty.png").string();
  const std::string text = (dir.Path() / "text.png").string();
  std::ofstream(empty).close();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is loaded.
  std::ofstream(text) << "not an image";
  EXPECT_NE(ErrorOf([&] { ScriptorHost::LoadPageImage(empty); }).find("cannot read image"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { ScriptorHost::LoadPageImage(text); }).find("cannot read image"), std::string::npos);
  // A missing file and a folder have to be told apart from a file that opens but does not decode.
  EXPECT_NE(ErrorOf([&] { ScriptorHost::LoadPageImage(dir.Path().string() + "/none.png"); }).find("cannot open"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { ScriptorHost::LoadPageImage(dir.Path().string()); }).find("not a file"), std::string::npos);
}

// The example written in every format the program reads comes back with its
// size and, for the lossless formats, its pixels.
TEST(PageImageTest, ReadsEveryFormat) {
  const std::string example = SCRIPTOR_SOURCE_DIR "/examples/form.png";
  ScriptorHost::CPageBitmap reference = ScriptorHost::LoadPageImage(example);
  PIX* source = pixRead(example.c_str());
  ASSERT_NE(source, nullptr);
  // Gray values below 128 become black, the same cut that the pixel comparison below uses.
  PIX* binary = pixConvertTo1(source, 128);
  ASSERT_NE(binary, nullptr);
  Support::TempDir dir;
  struct Case {
    const char* name;
    l_int32 format;
    bool oneBit;
    bool lossless;
  };
  for (const Case& c : {Case{"page.tif", IFF_TIFF_G4, true, true}, Case{"page.pbm", IFF_PNM, true, true},
                        Case{"page.pgm", IFF_PNM, false, true}, Case{"page.jpg", IFF_JFIF_JPEG, false, false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.Path() / c.name).string();
    // For 1-bit cases this borrows binary, which later cases and the final cleanup still need;
    // otherwise it is a new image owned by this pass. Hence only the latter is destroyed after
    // writing.
    PIX* written = c.oneBit ? binary : pixConvertTo8(source, 0);
    ASSERT_EQ(pixWrite(path.c_str(), written, c.format), 0);
    if (!c.oneBit) pixDestroy(&written);
    ScriptorHost::CPageBitmap page = ScriptorHost::LoadPageImage(path);
    EXPECT_EQ(page.Width, reference.Width);
    EXPECT_EQ(page.Height, reference.Height);
    // Equal sizes keep the loop below within both arrays.
    ASSERT_EQ(page.Gray.size(), reference.Gray.size());
    if (!c.lossless) continue;
    // Compares only the side of 128 on which a pixel falls, because a 1-bit file cannot keep gray
    // levels: 100 in the reference and 0 in the page both count as dark.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < page.Gray.size(); ++i)
      if ((page.Gray[i] < 128) != (reference.Gray[i] < 128)) ++differing;
    EXPECT_EQ(differing, 0u);
  }
  pixDestroy(&binary);
  pixDestroy(&source);
}

// Pages keep what the file holds: 1-bit, gray or colour, palettes resolved.
TEST(PageImageTest, KeepsTheKindOfPixels) {
  PIX* gray = pixRead(SCRIPTOR_SOURCE_DIR "/examples/form.png");
  ASSERT_NE(gray, nullptr);
  PIX* colour = pixConvertTo32(gray);
  // Must come before the palette image is made from colour, so that both files hold the red pixel.
  // Leptonica keeps red in the top byte.
  pixSetPixel(colour, 3, 2, 0xFF000000u); // red
  PIX* binary = pixConvertTo1(gray, 128);
  PIX* palette = pixConvertRGBToColormap(colour, 0);
  ASSERT_TRUE(colour && binary && palette);
  Support::TempDir dir;
  const struct {
    const char* name;
    PIX* pix;
    ScriptorHost::CPageKind kind;
  } cases[] = {{"binary.png", binary, ScriptorHost::CPageKind::Binary},
               {"gray.png", gray, ScriptorHost::CPageKind::Gray},
               {"colour.png", colour, ScriptorHost::CPageKind::Colour},
               {"palette.png", palette, ScriptorHost::CPageKind::Colour}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.Path() / c.name).string();
    ASSERT_EQ(pixWrite(path.c_str(), c.pix, IFF_PNG), 0);
    const ScriptorHost::CPageBitmap page = ScriptorHost::LoadPageImage(path);
    EXPECT_EQ(page.Kind, c.kind);
    EXPECT_EQ(page.Width, 640);
    ASSERT_EQ(page.Gray.size(), 640u * 320u);
    if (c.kind == ScriptorHost::CPageKind::Colour) {
      ASSERT_EQ(page.Colour.size(), page.Gray.size());
      // Row 2, column 3 is index 1283. Red moves from Leptonica's top byte to the lowest one.
      EXPECT_EQ(page.Colour[2 * 640 + 3], 0x0000FFu); // red in bits 0-7
    } else {
      EXPECT_TRUE(page.Colour.empty());
    }
  }
  for (PIX* pix : {gray, colour, binary, palette}) pixDestroy(&pix);
}

// Gray and colour pages are streamed as gray, 1-bit pages and --binary as
// run lengths; the fields come out the same.
TEST(ReadFieldsTest, StreamsGrayForGrayAndColourPages) {
  const ScriptorHost::CPageBitmap gray = ScriptorHost::LoadPageImage(SCRIPTOR_SOURCE_DIR "/examples/form.png");
  const ScriptorHost::CFieldLayout layout =
      ScriptorHost::LoadFieldLayout(SCRIPTOR_SOURCE_DIR "/examples/form.json", gray.Width, gray.Height);
  ScriptorHost::CPageBitmap colour = gray;
  colour.Kind = ScriptorHost::CPageKind::Colour;
  // Repeats the gray byte in three channels, for example 0x80 gives 0x808080, so the colour page
  // looks the same as the gray one.
  for (Corv::u8 v : gray.Gray) colour.Colour.push_back(v * 0x010101u);
  ScriptorHost::CPageBitmap binary = gray;
  binary.Kind = ScriptorHost::CPageKind::Binary;
  // 127 becomes 0 and 128 becomes 255.
  for (Corv::u8& v : binary.Gray) v = v < 128 ? 0 : 255;
  const struct {
    const ScriptorHost::CPageBitmap* page;
    bool binaryOption;
    Corv::i32 format;
  } cases[] = {{&gray, false, 1}, {&colour, false, 1}, {&binary, false, 0}, {&gray, true, 0}};
  std::vector<std::string> texts;
  for (const auto& c : cases) {
    // Fresh for each case, so formats of an earlier page cannot be mistaken for this one's.
    // ReadFields fills it through the pointer in options.
    std::vector<Corv::i32> formats;
    ScriptorHost::CReadOptions options;
    options.ModuleFolder = ScriptorHost::DefaultModuleFolder();
    options.Progress = false;
    options.Binary = c.binaryOption;
    options.StreamedFormats = &formats;
    const auto fields = ScriptorHost::ReadFields(*c.page, layout, options);
    // Without this, an empty list would pass the loop below unchecked.
    ASSERT_FALSE(formats.empty());
    for (Corv::i32 f : formats) EXPECT_EQ(f, c.format);
    texts.push_back(ScriptorHost::FormatFieldsTable(fields));
  }
  for (const std::string& text : texts) EXPECT_EQ(text, texts[0]);
}

// Runs the program; answers its exit status and what it printed.
std::pair<int, std::string> RunProgram(const std::string& arguments) {
  // The line goes through the shell, so arguments must already be valid shell words. Error output
  // joins standard output, which lets callers search usage and error messages too.
  const std::string command = std::string(SCRIPTOR_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  // An end by signal gives -1, which fails both the checks for 0 and those for a status above 0.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(ScriptorProgramTest, ReadsTheExamplePageAndFailsCleanlyOnBadInput) {
  const std::string image = SCRIPTOR_SOURCE_DIR "/examples/form.png";
  const std::string layout = SCRIPTOR_SOURCE_DIR "/examples/form.json";
  auto [status, output] = RunProgram("read " + image + " --layout " + layout + " --json --quiet");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("\"year\""), std::string::npos) << output;
  EXPECT_NE(output.find("\"code\""), std::string::npos) << output;
  // The tinted and colour forms give the clean form's fields, read as gray
  // and as the library's binarisation.
  for (const char* variant : {"form-tinted.png", "form-colour.png"})
    for (const char* option : {"", " --binary"}) {
      const std::string other = std::string(SCRIPTOR_SOURCE_DIR "/examples/") + variant;
      // Compares status and complete output, so a single differing character in the JSON fails.
      EXPECT_EQ(RunProgram("read " + other + " --layout " + layout + " --json --quiet" + option),
                std::make_pair(0, output))
          << variant << option;
    }

  Support::TempDir dir;
  const std::string badLayout = (dir.Path() / "bad.json").string();
  std::ofstream(badLayout) << "{\"fields\": 3}";
  // The first case passes the layout file as the image: it opens but is no picture. The last
  // leaves out the layout, which is a usage error.
  const std::pair<std::string, const char*> cases[] = {
      {"read " + layout + " --layout " + layout, "cannot read image"},
      {"read " + image + " --layout " + badLayout, "layout:"},
      {"read " + image + " --layout " + dir.Path().string() + "/none.json", "cannot open layout"},
      {"read " + image, "usage:"},
  };
  for (const auto& [arguments, want] : cases) {
    auto [code, text] = RunProgram(arguments);
    // Requires an ordinary nonzero exit; -1 from RunProgram does not count as a clean failure.
    EXPECT_GT(code, 0) << arguments << ": " << text;
    EXPECT_NE(text.find(want), std::string::npos) << arguments << ": " << text;
  }
}

TEST(ScriptorProgramTest, CharacterRequestsFailCleanlyOnBadImages) {
  Support::TempDir dir;
  const std::string bad = dir.Write("bad.pgm", "not an image").string();
  // In the last case the image is bad as well, yet the missing value of --allowed has to be what
  // is reported.
  const std::pair<std::string, const char*> cases[] = {
      {"char " + bad, "cannot read image"},
      {"char " + dir.Path().string() + "/none.png", "cannot open image"},
      {"char", "usage:"},
      {"char " + bad + " --allowed", "usage:"},
  };
  for (const auto& [arguments, want] : cases) {
    auto [code, text] = RunProgram(arguments);
    EXPECT_GT(code, 0) << arguments << ": " << text;
    EXPECT_NE(text.find(want), std::string::npos) << arguments << ": " << text;
  }
}

} // namespace
