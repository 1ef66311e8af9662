/*
 * Turns a page bitmap and a JSON field layout into recognized text with confidences, and formats
 * the result as JSON or a table. The layout is parsed into rectangles checked against the page,
 * and ReadFields gives each field its own parameters and text block, runs one session over all
 * blocks and collects the results in field order. Registrations come before the module is loaded
 * and are undone after it is unloaded. Bad layouts are reported as CJobError.
 */
#include "host/PageReader.h"

#include "host/HostCallback.h"
#include "host/HostParams.h"
#include "host/ImageSource.h"
#include "host/ModuleHost.h"
#include "host/ResultObjects.h"

#include "corvel/Setup.h"
#include "glyphbase/Glyphbase.h"
#include "imagelib/Binarization.h"
#include "inc/RecognizerSession.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace ScriptorHost {

namespace {

using nlohmann::json;

// Resolution taken when neither the layout nor the image gives one.
constexpr Corv::i32 kDefaultResolution = 300;

// Converts left, top, width, height into edges with exclusive right and bottom: [10, 20, 100, 30]
// becomes 10, 20, 110, 50. The bound of 32766 is fixed; callers compare the result with the real
// page or field. The text in what names the faulty item in the message.
CFieldRect ParseRect(const json& value, const std::string& what) {
  if (!value.is_array() || value.size() != 4)
    throw CJobError("layout: " + what + " must be [left, top, width, height]");
  Corv::i64 v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number_integer()) throw CJobError("layout: " + what + " must hold whole numbers");
    v[i] = value[i].get<Corv::i64>();
  }
  if (v[2] <= 0 || v[3] <= 0) throw CJobError("layout: " + what + " must have a positive width and height");
  if (v[0] < 0 || v[1] < 0 || v[0] + v[2] > 32766 || v[1] + v[3] > 32766)
    throw CJobError("layout: " + what + " lies outside the page");
  return {static_cast<Corv::i32>(v[0]), static_cast<Corv::i32>(v[1]), static_cast<Corv::i32>(v[0] + v[2]),
          static_cast<Corv::i32>(v[1] + v[3])};
}

// Shared edges count as inside, so a field may fill the whole page and a cell may touch its
// field's border.
bool Inside(const CFieldRect& inner, const CFieldRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Reads one field object and throws at the first thing it cannot accept. The name is settled first
// because the later messages quote it. An unnamed field at index 0 is called field1.
CField ParseField(const json& value, std::size_t index, const CFieldRect& page) {
  if (!value.is_object()) throw CJobError("layout: field " + std::to_string(index) + " must be an object");
  CField field;
  field.Name = value.contains("name") && value["name"].is_string() ? value["name"].get<std::string>()
                                                                   : "field" + std::to_string(index + 1);
  const std::string what = "field '" + field.Name + "'";
  if (!value.contains("rect")) throw CJobError("layout: " + what + " has no rect");
  field.Rect = ParseRect(value["rect"], what + " rect");
  if (!Inside(field.Rect, page)) throw CJobError("layout: " + what + " lies outside the image");
  // A kind that is not a string makes the JSON library throw its own exception, which
  // ParseFieldLayout turns into a CJobError.
  const std::string kind = value.value("kind", std::string("line"));
  // Comb and box are treated alike: both set Comb and must bring cells.
  if (kind == "comb" || kind == "box") {
    field.Comb = true;
  } else if (kind != "line") {
    throw CJobError("layout: " + what + " has kind '" + kind + "' (line, comb or box)");
  }
  if (value.contains("cells")) {
    const json& cells = value["cells"];
    if (cells.is_number_integer()) {
      const Corv::i64 n = cells.get<Corv::i64>();
      const Corv::i32 width = field.Rect.Right - field.Rect.Left;
      // At most one cell per pixel of width, so that no cell in the even split comes out empty.
      if (n < 1 || n > width) throw CJobError("layout: " + what + " cells must be between 1 and its width");
      // Each edge is computed from the full width, so rounding leaves no gaps and the last cell
      // ends at the field's right edge. Width 100 in 3 cells gives offsets 0, 33, 66 and 100.
      for (Corv::i64 i = 0; i < n; ++i)
        field.Cells.push_back({field.Rect.Left + static_cast<Corv::i32>(i * width / n), field.Rect.Top,
                               field.Rect.Left + static_cast<Corv::i32>((i + 1) * width / n), field.Rect.Bottom});
    } else if (cells.is_array()) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // Listed cells use page coordinates like the field itself, not offsets from its corner.
        CFieldRect cell = ParseRect(cells[i], what + " cell " + std::to_string(i + 1));
        if (!Inside(cell, field.Rect)) throw CJobError("layout: " + what + " cell " + std::to_string(i + 1) + " lies outside the field");
        field.Cells.push_back(cell);
      }
    } else {
      throw CJobError("layout: " + what + " cells must be a count or a list of rects");
    }
    // Cells on a line field are refused rather than ignored; a comb or box without the key is
    // refused below.
    if (!field.Comb) throw CJobError("layout: " + what + " has cells but is not a comb or box field");
  } else if (field.Comb) {
    throw CJobError("layout: " + what + " is a comb or box field without cells");
  }
  if (value.contains("language")) {
    if (!value["language"].is_string()) throw CJobError("layout: " + what + " language must be a name");
    field.Language = value["language"].get<std::string>();
  }
  // Looked up even when the layout names no language, so the default in CField has to be a known
  // name too. An id of 0 means unknown.
  field.LanguageId = Languages::GetId(field.Language);
  if (field.LanguageId == 0) throw CJobError("layout: " + what + " has an unknown language '" + field.Language + "'");
  if (value.contains("allowed")) {
    if (!value["allowed"].is_string()) throw CJobError("layout: " + what + " allowed must be a string");
    field.Allowed = Corv::CUnicodeString::FromUtf8(value["allowed"].get<std::string>());
  }
  if (value.contains("textType")) {
    if (!value["textType"].is_number_integer()) throw CJobError("layout: " + what + " textType must be a number");
    field.TextType = value["textType"].get<Corv::i32>();
  }
  return field;
}

// The geometry the host gives a field's single line: the x-height band is
// the middle half of the field.
CLineGeometry FieldLine(const CField& field) {
  const Corv::i32 h = field.Rect.Bottom - field.Rect.Top;
  CLineGeometry g;
  g.TopLine = field.Rect.Top;
  g.BottomLine = field.Rect.Bottom;
  g.MeanLine = field.Rect.Top + h / 4;
  g.Baseline = field.Rect.Bottom - h / 4;
  g.Left = field.Rect.Left;
  g.Right = field.Rect.Right;
  return g;
}

std::string Utf8(const Corv::CUnicodeString& s) { return s.ToUtf8(); }

// Progress on stderr, one line per new percentage.
class CProgressPrinter : public CHostCallback {
public:
  explicit CProgressPrinter(bool print) : print_(print) {}
  // Printing is an addition only: the base class still gets each call, and its answer is what the
  // caller sees. last_ starts at -1 so that 0% is printed as well.
  bool OnProgress(Corv::i32 stage, Corv::i32 percent, Corv::i32 blockIndex, Image::IRegion* region) override {
    if (print_ && percent != last_) std::fprintf(stderr, "scriptor: recognising: %d%%\n", percent);
    last_ = percent;
    return CHostCallback::OnProgress(stage, percent, blockIndex, region);
  }

private:
  bool print_;
  Corv::i32 last_ = -1;
};

const char* StatusName(Corv::i32 status) {
  switch (status) {
  case 0:
    return "not begun";
  case 1:
    return "started";
  case 2:
    return "done";
  default:
    return "not read";
  }
}

} // namespace

// Registers the parameter classes, the result classes and the image library for the lifetime of
// this object. The destructor undoes them in reverse order.
CHostRegistrations::CHostRegistrations() {
  RegisterHostParams();
  RegisterHostResultObjects();
  Image::RegisterImageLibrary();
}

CHostRegistrations::~CHostRegistrations() {
  Image::UnregisterImageLibrary();
  UnregisterHostResultObjects();
  UnregisterHostParams();
}

CFieldLayout ParseFieldLayout(const std::string& jsonText, Corv::i32 pageWidth, Corv::i32 pageHeight) {
  json root;
  // Syntax errors are caught apart from the type errors of the second try block, so the message
  // can say whether the text is not JSON or its content is wrong.
  try {
    root = json::parse(jsonText);
  } catch (const json::exception& e) {
    throw CJobError(std::string("layout: not valid JSON: ") + e.what());
  }
  CFieldLayout layout;
  try {
    if (!root.is_object() || !root.contains("fields") || !root["fields"].is_array())
      throw CJobError("layout: must be an object with a \"fields\" array");
    // Optional; ReadFields falls back to the page's resolution when the layout's is not positive.
    if (root.contains("resolution")) {
      if (!root["resolution"].is_number_integer() || root["resolution"].get<Corv::i64>() <= 0 ||
          root["resolution"].get<Corv::i64>() > 10000)
        throw CJobError("layout: resolution must be a whole number of dots per inch (1 to 10000)");
      layout.Resolution = root["resolution"].get<Corv::i32>();
    }
    // Fields are checked against the size passed in, so the layout has to be parsed with the
    // dimensions of the page it will be used on.
    const CFieldRect page{0, 0, pageWidth, pageHeight};
    const json& fields = root["fields"];
    if (fields.empty()) throw CJobError("layout: has no fields");
    for (std::size_t i = 0; i < fields.size(); ++i) layout.Fields.push_back(ParseField(fields[i], i, page));
  } catch (const json::exception& e) {
    throw CJobError(std::string("layout: ") + e.what());
  }
  return layout;
}

CFieldLayout LoadFieldLayout(const std::string& path, Corv::i32 pageWidth, Corv::i32 pageHeight) {
  // Opened in binary mode so the bytes reach the parser unchanged.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw CJobError("cannot open layout '" + path + "'");
  std::ostringstream text;
  text << file.rdbuf();
  return ParseFieldLayout(text.str(), pageWidth, pageHeight);
}

// Reads all fields of one page in a single session. Outputs match layout.Fields by index. When
// StreamedFormats is set, it receives the formats the module asked the image source for.
std::vector<CFieldOutput> ReadFields(const CPageBitmap& original, const CFieldLayout& layout,
                                     const CReadOptions& options) {
  // Declared first so that it is destroyed last, after the module is unloaded; BinarizePage also
  // needs the image library it registers.
  CHostRegistrations registrations;
  // An empty bitmap with width 0 marks that no binarizing took place, and the next line then picks
  // the original. Already binary pages skip the step.
  const CPageBitmap binarized = options.Binary && original.Kind != CPageKind::Binary ? BinarizePage(original) : CPageBitmap{};
  const CPageBitmap& page = binarized.Width > 0 ? binarized : original;
  // The module reads gray and colour pages as gray.
  Corv::SetSettingsFile(options.SettingsFile);
  if (page.Kind != CPageKind::Binary) Corv::SetSetting("Scribal\\RecParams", "RecognizeGrayImages", "1");
  CModuleHost module(options.ModuleFolder);
  std::vector<CFieldOutput> outputs;
  {
    Corv::CPtr<IRecognizerSession> session =
        Corv::CreateObject<IRecognizerSession>("HandprintedRecognizerSession");
    // The layout's value wins, then the image's, then 300. An image with 0 and a layout without a
    // resolution is thus read at 300.
    const Corv::i32 resolution =
        layout.Resolution > 0 ? layout.Resolution : page.Resolution > 0 ? page.Resolution : kDefaultResolution;
    Corv::CPtr<CHostImageSource> source(
        new CHostImageSource(page.Width, page.Height, page.Gray, resolution, page.Colour));
    // With 0 the source refuses gray and colour requests, which leaves run lengths for a binary
    // page.
    source->SetCapabilities(page.Kind == CPageKind::Binary ? 0u
                                                           : IMAGE_SOURCE_CAN_STREAM_GRAY | IMAGE_SOURCE_CAN_STREAM_COLOR);
    // blocks holds the references, while array carries plain pointers, so blocks must stay alive
    // through Recognize.
    std::vector<Corv::CPtr<CHostTextBlock>> blocks;
    Corv::CArray<IRecognizerBlock*> array;
    for (const CField& field : layout.Fields) {
      Corv::CPtr<CHostRecognizerParams> params(new CHostRecognizerParams);
      params->SetTextType(field.TextType);
      params->SetLanguageId(field.LanguageId);
      params->SetAllowedCharacters(field.Allowed);
      // The id ties the block to its parameters and is used again below to release them.
      const Corv::i32 id = session->AddParams(params.get());
      Corv::CPtr<CHostTextBlock> block(new CHostTextBlock(
          source.get(), {field.Rect.Left, field.Rect.Top, field.Rect.Right, field.Rect.Bottom}, id));
      // Stays null for a plain line field; a comb or box field passes its cells in layout order.
      Corv::CPtr<CHostLineCellGrid> grid;
      if (field.Comb) {
        grid = new CHostLineCellGrid(static_cast<Corv::i32>(field.Cells.size()), 0);
        for (const CFieldRect& c : field.Cells) grid->AddCell({c.Left, c.Top, c.Right, c.Bottom});
      }
      block->AddLine(FieldLine(field), grid);
      blocks.push_back(block);
      array.Add(block.get());
    }
    Corv::CPtr<CProgressPrinter> callback(new CProgressPrinter(options.Progress));
    session->Recognize(array, callback.get(), 0, 0);
    // One block was added per field in the same order, so index i names the same field in both
    // lists.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const CBlockReport report = ReportBlock(blocks[i]->Result());
      CFieldOutput out;
      out.Name = layout.Fields[i].Name;
      out.Status = report.Status;
      out.Text = Utf8(report.Text);
      for (const CCharacterReport& c : report.Characters) {
        CCharacterOutput character{Utf8(c.Text), c.Confidence, {}};
        for (const CCharacterAlternative& a : c.Alternatives) character.Alternatives.push_back({Utf8(a.Text), a.Confidence});
        out.Characters.push_back(std::move(character));
      }
      outputs.push_back(std::move(out));
    }
    // Releases what AddParams registered, after the results have been copied out.
    for (std::size_t i = 0; i < blocks.size(); ++i) session->ReleaseParams(blocks[i]->GetParamsId(), false);
    // Copied here because the source goes away with this scope. Refused requests are in the list
    // as well.
    if (options.StreamedFormats) *options.StreamedFormats = source->Formats();
  }
  Corv::SetSettingsFile("");
  return outputs;
}

// The JSON type used here sorts object keys, so a field is written as characters, name, status,
// text whatever the order below. The strings must be valid UTF-8, as dump throws otherwise.
std::string FormatFieldsJson(const std::vector<CFieldOutput>& fields) {
  json out = json::object();
  out["fields"] = json::array();
  for (const CFieldOutput& f : fields) {
    json field = {{"name", f.Name}, {"status", StatusName(f.Status)}, {"text", f.Text}};
    field["characters"] = json::array();
    for (const CCharacterOutput& c : f.Characters) {
      json character = {{"text", c.Text}, {"confidence", c.Confidence}};
      character["alternatives"] = json::array();
      for (const auto& [text, confidence] : c.Alternatives)
        character["alternatives"].push_back({{"text", text}, {"confidence", confidence}});
      field["characters"].push_back(character);
    }
    out["fields"].push_back(field);
  }
  return out.dump(2) + "\n";
}

std::string FormatFieldsTable(const std::vector<CFieldOutput>& fields) {
  // 5 is the length of the heading "field", so the column is never narrower than its title.
  std::size_t nameWidth = 5;
  for (const CFieldOutput& f : fields) nameWidth = std::max(nameWidth, f.Name.size());
  std::string text;
  auto pad = [](std::string s, std::size_t n) { return s.size() < n ? s + std::string(n - s.size(), ' ') : s; };
  // 9 fits "not begun", the longest status name; a longer name added to StatusName needs a wider
  // column here.
  text += pad("field", nameWidth) + "  " + pad("status", 9) + "  text\n";
  for (const CFieldOutput& f : fields) {
    text += pad(f.Name, nameWidth) + "  " + pad(StatusName(f.Status), 9) + "  \"" + f.Text + "\"\n";
    for (const CCharacterOutput& c : f.Characters) {
      // Character lines are indented past the name column and show the text, its confidence and
      // then the alternatives as text:confidence.
      text += pad("", nameWidth) + "    '" + c.Text + "' " + std::to_string(c.Confidence);
      for (const auto& [alt, confidence] : c.Alternatives) text += "  " + alt + ":" + std::to_string(confidence);
      text += "\n";
    }
  }
  return text;
}

} // namespace ScriptorHost
