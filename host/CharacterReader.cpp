/*
 * Turns a grey page bitmap into black and white, hands it to a recognition session as one
 * character, and formats the alternatives that come back as JSON or as a table. ReadCharacter
 * checks the row limit and the language before it creates any module object. The formatters work
 * only on the plain output records, so they can run after the session is gone.
 */
#include "host/CharacterReader.h"

#include "host/HostCharacterImage.h"
#include "host/HostParams.h"
#include "host/ModuleHost.h"

#include "Shared/RecTools/Graphemes.h"
#include "glyphbase/Glyphbase.h"
#include "inc/RecognizerSession.h"

#include <nlohmann/json.hpp>

namespace ScriptorHost {

namespace {

// Rows a character image of the module may have.
constexpr Corv::i32 kMostRows = 1200;

} // namespace

std::vector<CCharacterAlternativeOutput> ReadCharacter(const CPageBitmap& page, const CCharacterReadOptions& options) {
  if (page.Height > kMostRows) throw CJobError("a character image has at most 1200 rows");
  const Corv::u16 language = Languages::GetId(options.Language);
  if (language == 0) throw CJobError("unknown language '" + options.Language + "'");
  std::vector<Corv::u8> black(page.Gray.size());
  // The threshold splits between 127, which becomes 1 (black), and 128, which becomes 0.
  for (std::size_t i = 0; i < black.size(); ++i) black[i] = page.Gray[i] < 128 ? 1 : 0;
  // Locals are destroyed in reverse order, so the module goes before the registrations do.
  CHostRegistrations registrations;
  CModuleHost module(options.ModuleFolder);
  std::vector<CCharacterAlternativeOutput> out;
  {
    // The inner block releases the session, parameters, image and result while the module still
    // exists; only out, which holds plain copies, outlives it.
    Corv::CPtr<IRecognizerSession> session = Corv::CreateObject<IRecognizerSession>("HandprintedRecognizerSession");
    Corv::CPtr<CHostRecognizerParams> params(new CHostRecognizerParams);
    params->SetTextType(4);
    params->SetLanguageId(language);
    params->SetAllowedCharacters(options.Allowed);
    const Corv::i32 id = session->AddParams(params.get());
    Corv::CPtr<CHostCharacterImage> image(new CHostCharacterImage(page.Width, page.Height, black));
    Corv::CArray<CCharacterVariantItem> result;
    // The page height is passed twice, as baseline and as letter height: a page of 40 rows gives
    // 40 and 40.
    session->RecognizeCharacter(image.get(), page.Height, page.Height, id, 0, result);
    for (const CCharacterVariantItem& item : result) {
      const char* name = GraphemeName(static_cast<TGraphemeCode>(item.Code));
      out.push_back({item.Code, name != nullptr ? name : "?", item.Weight});
    }
    session->ReleaseParams(id, false);
  }
  return out;
}

std::string FormatCharacterJson(const std::vector<CCharacterAlternativeOutput>& alternatives) {
  // Starting from an explicit array makes an empty result print as an empty list instead of null.
  nlohmann::json list = nlohmann::json::array();
  for (const CCharacterAlternativeOutput& a : alternatives)
    list.push_back({{"grapheme", a.Name}, {"code", a.Code}, {"weight", a.Weight}});
  return nlohmann::json{{"alternatives", list}}.dump(2) + "\n";
}

std::string FormatCharacterTable(const std::vector<CCharacterAlternativeOutput>& alternatives) {
  if (alternatives.empty()) return "no alternatives\n";
  std::string text = "grapheme  code  weight\n";
  for (const CCharacterAlternativeOutput& a : alternatives) {
    std::string name = a.Name;
    // A name of 3 bytes gets 5 spaces; one of 8 or more is kept whole and pushes its later columns
    // to the right.
    if (name.size() < 8) name += std::string(8 - name.size(), ' ');
    text += name + "  " + std::to_string(a.Code) + "  " + std::to_string(a.Weight) + "\n";
  }
  return text;
}

} // namespace ScriptorHost
