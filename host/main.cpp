// scriptor: the host program.
//   scriptor [info]                                  loads the module and reports what it loaded
//   scriptor read IMAGE --layout FIELDS.json [--json] [--binary] [--settings FILE] [--patterns DIR]
//                                                    recognises the fields of a page image
//   scriptor char IMAGE [--allowed CHARS] [--json] [--patterns DIR]
//                                                    recognises one character image
// The pattern sets are found in the StandardPatterns folder beside the module;
// --patterns names another folder holding a StandardPatterns folder.
#include "host/CharacterReader.h"
#include "host/ModuleHost.h"
#include "host/PageReader.h"

#include "corvel/Exception.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns the exit code for a bad command line, so callers can write return Usage(). The program
// ends with 0 on success, 1 on a failed job and 2 here.
int Usage() {
  std::fprintf(stderr,
               "usage: scriptor [info]\n"
               "       scriptor read IMAGE --layout FIELDS.json [--json] [--quiet] [--binary] [--settings FILE]\n"
               "            [--patterns DIR]\n"
               "       scriptor char IMAGE [--allowed CHARS] [--json] [--patterns DIR]\n");
  return 2;
}

// Has no error handling of its own; a module that fails to load is reported by the handlers in
// main.
int Info() {
  ScriptorHost::CLoadReport report = ScriptorHost::LoadAndReport(ScriptorHost::DefaultModuleFolder());
  std::fputs(ScriptorHost::FormatReport(report).c_str(), stdout);
  return 0;
}

// Checks the whole command line before it opens a file, then loads the page, the layout and the
// module in that order and prints the fields to stdout.
int Read(int argc, char** argv) {
  std::string image, layout, settings, patterns;
  bool asJson = false, quiet = false, binary = false, ownPatterns = false;
  for (int i = 2; i < argc; ++i) {
    // An option that lacks its value fails this test and, as it starts with a dash, falls through
    // to Usage. A value is taken as it stands, so "--layout --json" names a layout called
    // "--json".
    if (std::strcmp(argv[i], "--layout") == 0 && i + 1 < argc) {
      layout = argv[++i];
    } else if (std::strcmp(argv[i], "--json") == 0) {
      asJson = true;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (std::strcmp(argv[i], "--binary") == 0) {
      binary = true;
    } else if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
      settings = argv[++i];
    } else if (std::strcmp(argv[i], "--patterns") == 0 && i + 1 < argc) {
      patterns = argv[++i];
      // Kept apart from the string so that an empty DIR still reaches UseSharedFilesFolder, which
      // refuses it, instead of passing for an option that was not given.
      ownPatterns = true;
    } else if (argv[i][0] != '-' && image.empty()) {
      // Takes the first argument without a dash; a second one ends in Usage.
      image = argv[i];
    } else {
      return Usage();
    }
  }
  if (image.empty() || layout.empty()) return Usage();
  // Done before ReadFields loads the module, and ahead of the image, so a bad folder ends the run
  // early.
  if (ownPatterns) ScriptorHost::UseSharedFilesFolder(patterns);
  const ScriptorHost::CPageBitmap page = ScriptorHost::LoadPageImage(image);
  // The page has to be loaded first, because the layout is checked against its size.
  const ScriptorHost::CFieldLayout fields = ScriptorHost::LoadFieldLayout(layout, page.Width, page.Height);
  ScriptorHost::CReadOptions options;
  options.ModuleFolder = ScriptorHost::DefaultModuleFolder();
  // Silences only the progress on stderr; the result still goes to stdout.
  options.Progress = !quiet;
  options.Binary = binary;
  options.SettingsFile = settings;
  const std::vector<ScriptorHost::CFieldOutput> result = ScriptorHost::ReadFields(page, fields, options);
  const std::string text = asJson ? ScriptorHost::FormatFieldsJson(result) : ScriptorHost::FormatFieldsTable(result);
  std::fputs(text.c_str(), stdout);
  return 0;
}

// Follows the same path as Read for a single character, with no layout. Options known only to
// Read, such as --quiet, end in Usage here.
int Char(int argc, char** argv) {
  std::string image;
  std::string patterns;
  bool asJson = false;
  ScriptorHost::CCharacterReadOptions options;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--allowed") == 0 && i + 1 < argc) {
      // The argument is decoded as UTF-8, so characters outside ASCII can be allowed too.
      options.Allowed = Corv::CUnicodeString::FromUtf8(argv[++i]);
    } else if (std::strcmp(argv[i], "--json") == 0) {
      asJson = true;
    } else if (std::strcmp(argv[i], "--patterns") == 0 && i + 1 < argc) {
      patterns = argv[++i];
    } else if (argv[i][0] != '-' && image.empty()) {
      image = argv[i];
    } else {
      return Usage();
    }
  }
  if (image.empty()) return Usage();
  if (!patterns.empty()) ScriptorHost::UseSharedFilesFolder(patterns);
  const ScriptorHost::CPageBitmap page = ScriptorHost::LoadPageImage(image);
  options.ModuleFolder = ScriptorHost::DefaultModuleFolder();
  const auto alternatives = ScriptorHost::ReadCharacter(page, options);
  const std::string text =
      asJson ? ScriptorHost::FormatCharacterJson(alternatives) : ScriptorHost::FormatCharacterTable(alternatives);
  std::fputs(text.c_str(), stdout);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc >= 2 && std::strcmp(argv[1], "read") == 0) return Read(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "char") == 0) return Char(argc, argv);
    // No argument and a lone "info" both lead to Info. "info extra" fails on the count and an
    // unknown command on the comparison.
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "info") != 0)) return Usage();
    return Info();
  } catch (const ScriptorHost::CJobError& e) {
    std::fprintf(stderr, "scriptor: %s\n", e.what());
    return 1;
  } catch (Corv::CException* e) {
    std::fprintf(stderr, "scriptor: %s\n", e->GetErrorText().ToUtf8().c_str());
    // Framework errors are thrown as pointers, so the handler has to release them, and only after
    // the message has been taken from e.
    e->Delete();
    return 1;
  } catch (const std::exception& e) {
    // Also receives the std::invalid_argument that UseSharedFilesFolder throws for an unusable
    // --patterns folder.
    std::fprintf(stderr, "scriptor: %s\n", e.what());
    return 1;
  }
}
