// The main job of the host program: read a page image, take the fields of a
// JSON layout, recognise them through the module and report every field.
#pragma once

#include "corvel/String.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ScriptorHost {

// A clear, user-facing failure of the job (bad image, bad layout).
class CJobError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The host objects the module creates by name and the image library, for
// the life of a job.
class CHostRegistrations {
public:
  CHostRegistrations();
  ~CHostRegistrations();
  CHostRegistrations(const CHostRegistrations&) = delete;
  CHostRegistrations& operator=(const CHostRegistrations&) = delete;
};

// What a page file holds (palettes resolved to the colours they name).
enum class CPageKind { Binary, Gray, Colour };

// A page image as gray pixels (0 black .. 255 white) and, for colour pages,
// its colours (red in bits 0-7, green 8-15, blue 16-23).
struct CPageBitmap {
  Corv::i32 Width = 0;
  Corv::i32 Height = 0;
  Corv::i32 Resolution = 0; // dots per inch, 0 when the file does not say
  CPageKind Kind = CPageKind::Gray;
  std::vector<Corv::u8> Gray;
  std::vector<Corv::u32> Colour; // empty unless Kind is Colour
};

// PNG, TIFF (G4 included), PNM, JPEG and what else the image library reads.
CPageBitmap LoadPageImage(const std::string& path);

// The page binarised by the image library's adaptive method: a 1-bit page.
CPageBitmap BinarizePage(const CPageBitmap& page);

struct CFieldRect {
  Corv::i32 Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct CField {
  std::string Name;
  CFieldRect Rect;
  bool Comb = false;                // a comb or box field with cells
  std::vector<CFieldRect> Cells;
  std::string Language = "English";
  Corv::u16 LanguageId = 0;
  Corv::CUnicodeString Allowed;     // empty: every character of the language
  Corv::i32 TextType = 4;
};

struct CFieldLayout {
  Corv::i32 Resolution = 0; // overrides the image's when set
  std::vector<CField> Fields;
};

// Parses and checks a layout against the page size.
CFieldLayout ParseFieldLayout(const std::string& jsonText, Corv::i32 pageWidth, Corv::i32 pageHeight);
CFieldLayout LoadFieldLayout(const std::string& path, Corv::i32 pageWidth, Corv::i32 pageHeight);

struct CCharacterOutput {
  std::string Text;
  Corv::i32 Confidence = 0;
  std::vector<std::pair<std::string, Corv::i32>> Alternatives; // text, confidence
};

struct CFieldOutput {
  std::string Name;
  Corv::i32 Status = -1;
  std::string Text;
  std::vector<CCharacterOutput> Characters;
};

struct CReadOptions {
  std::string ModuleFolder;
  bool Progress = true; // progress on stderr
  // Streams run lengths of the page binarised by the image library, even
  // for gray and colour pages.
  bool Binary = false;
  // A settings file for the module; empty: none.
  std::string SettingsFile;
  // When set, receives the format of every block the module asked for.
  std::vector<Corv::i32>* StreamedFormats = nullptr;
};

// Loads the module, recognises the fields and unloads it.
std::vector<CFieldOutput> ReadFields(const CPageBitmap& page, const CFieldLayout& layout,
                                     const CReadOptions& options);

std::string FormatFieldsJson(const std::vector<CFieldOutput>& fields);
std::string FormatFieldsTable(const std::vector<CFieldOutput>& fields);

} // namespace ScriptorHost
