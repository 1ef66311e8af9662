// The language table: identifiers, names, primary languages, code pages and
// alphabets.
#include "glyphbase/Glyphbase.h"

#include <map>
#include <mutex>

namespace {

using Glyphbase::TScript;

// An id is primary * 32 + variant; every variant of a language shares the
// primary number.
constexpr Corv::u16 Id(int primary, int variant) {
  // SerbianCyrillic, Id(19, 1), is 19 * 32 + 1 = 609. A variant has to stay below 32, or it would
  // run into the ids of the next primary number. Primary numbers start at 1, which leaves 0 free
  // to mean "no language".
  return static_cast<Corv::u16>(primary * 32 + variant);
}

// CodePage is 0 for languages the table gives no 8-bit page, such as Armenian and Esperanto.
// Handed on to the translation functions, that 0 would select the system code page, so callers
// should test for it first.
struct CLanguage {
  Corv::u16 Id;
  const char* Name;
  int CodePage;
  TScript Script;
  // The letters the language adds to the basic letters of its script (UTF-8).
  const char* NationalLetters;
};

// clang-format off
const CLanguage LanguageTable[] = {
  {Id(1, 0), "English", 1252, TScript::Latin, ""},
  {Id(1, 1), "EnglishUnitedStates", 1252, TScript::Latin, ""},
  {Id(1, 2), "EnglishCanadian", 1252, TScript::Latin, ""},
  {Id(1, 3), "EnglishAustralian", 1252, TScript::Latin, ""},
  {Id(2, 0), "French", 1252, TScript::Latin, "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ"},
  {Id(2, 1), "FrenchCanadian", 1252, TScript::Latin, "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ"},
  {Id(3, 0), "German", 1252, TScript::Latin, "ÄÖÜäöüß"},
  {Id(3, 1), "GermanSwiss", 1252, TScript::Latin, "ÄÖÜäöü"},
  {Id(3, 2), "GermanAustrian", 1252, TScript::Latin, "ÄÖÜäöüß"},
  {Id(4, 0), "Italian", 1252, TScript::Latin, "ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"},
  {Id(4, 1), "ItalianSwiss", 1252, TScript::Latin, "ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"},
  {Id(5, 0), "Spanish", 1252, TScript::Latin, "ÁÉÍÑÓÚÜáéíñóúü"},
  {Id(5, 1), "SpanishMexican", 1252, TScript::Latin, "ÁÉÍÑÓÚÜáéíñóúü"},
  {Id(6, 0), "PortugueseStandard", 1252, TScript::Latin, "ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü"},
  {Id(6, 1), "PortugueseBrazilian", 1252, TScript::Latin, "ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü"},
  {Id(7, 0), "Dutch", 1252, TScript::Latin, "ÁÉÍÓÚÄËÏÖÜáéíóúäëïöü"},
  {Id(7, 1), "DutchBelgian", 1252, TScript::Latin, "ÁÉÍÓÚÄËÏÖÜáéíóúäëïöü"},
  {Id(8, 0), "Danish", 1252, TScript::Latin, "ÆØÅæøå"},
  {Id(9, 0), "Swedish", 1252, TScript::Latin, "ÅÄÖåäö"},
  {Id(10, 0), "Norwegian", 1252, TScript::Latin, "ÆØÅæøå"},
  {Id(10, 1), "NorwegianNynorsk", 1252, TScript::Latin, "ÆØÅæøå"},
  {Id(11, 0), "Finnish", 1252, TScript::Latin, "ÅÄÖåäöŠšŽž"},
  {Id(12, 0), "Catalan", 1252, TScript::Latin, "ÀÇÉÈÍÏÒÓÚÜàçéèíïòóúü"},
  {Id(13, 0), "Romanian", 1250, TScript::Latin, "ĂÂÎȘȚŞŢăâîșțşţ"},
  {Id(14, 0), "Polish", 1250, TScript::Latin, "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
  {Id(15, 0), "Czech", 1250, TScript::Latin, "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"},
  {Id(16, 0), "Slovak", 1250, TScript::Latin, "ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽáäčďéíĺľňóôŕšťúýž"},
  {Id(17, 0), "Hungarian", 1250, TScript::Latin, "ÁÉÍÓÖŐÚÜŰáéíóöőúüű"},
  {Id(18, 0), "Croatian", 1250, TScript::Latin, "ČĆĐŠŽčćđšž"},
  {Id(19, 0), "SerbianLatin", 1250, TScript::Latin, "ČĆĐŠŽčćđšž"},
  {Id(19, 1), "SerbianCyrillic", 1251, TScript::Cyrillic, "ЂЈЉЊЋЏђјљњћџ"},
  {Id(20, 0), "Slovenian", 1250, TScript::Latin, "ČŠŽčšž"},
  {Id(21, 0), "Estonian", 1257, TScript::Latin, "ÄÕÖÜŠŽäõöüšž"},
  {Id(22, 0), "Latvian", 1257, TScript::Latin, "ĀČĒĢĪĶĻŅŠŪŽāčēģīķļņšūž"},
  {Id(23, 0), "Lithuanian", 1257, TScript::Latin, "ĄČĘĖĮŠŲŪŽąčęėįšųūž"},
  {Id(24, 0), "Turkish", 1254, TScript::Latin, "ÇĞİÖŞÜçğıöşü"},
  {Id(25, 0), "AzeriLatin", 1254, TScript::Latin, "ÇƏĞİÖŞÜçəğıöşü"},
  {Id(25, 1), "AzeriCyrillic", 1251, TScript::Cyrillic, "ҒҸӘҜӨҮҺЈғҹәҝөүһј"},
  {Id(26, 0), "Russian", 1251, TScript::Cyrillic, "Ёё"},
  {Id(27, 0), "Ukrainian", 1251, TScript::Cyrillic, "ҐЄІЇґєії"},
  {Id(28, 0), "Belarusian", 1251, TScript::Cyrillic, "ЁІЎёіў"},
  {Id(29, 0), "Bulgarian", 1251, TScript::Cyrillic, ""},
  {Id(30, 0), "Tatar", 1251, TScript::Cyrillic, "ЁӘӨҮҖҢҺёәөүҗңһ"},
  {Id(31, 0), "Bashkir", 1251, TScript::Cyrillic, "ЁӘӨҮҒҠҢҘҪҺёәөүғҡңҙҫһ"},
  {Id(32, 0), "Kazakh", 1251, TScript::Cyrillic, "ЁӘҒҚҢӨҰҮҺІёәғқңөұүһі"},
  {Id(33, 0), "Greek", 1253, TScript::Greek, "ΆΈΉΊΌΎΏΪΫάέήίόύώϊϋΐΰς"},
  {Id(34, 0), "Armenian", 0, TScript::Armenian, ""},
  {Id(34, 1), "ArmenianWestern", 0, TScript::Armenian, ""},
  {Id(35, 0), "Hebrew", 1255, TScript::Hebrew, ""},
  {Id(36, 0), "Arabic", 1256, TScript::Arabic, ""},
  {Id(37, 0), "Esperanto", 0, TScript::Latin, "ĈĜĤĴŜŬĉĝĥĵŝŭ"},
  {Id(38, 0), "Latin", 1252, TScript::Latin, ""},
  {Id(39, 0), "Korean", 949, TScript::Other, ""},
  {Id(40, 0), "Japanese", 932, TScript::Other, ""},
};
// clang-format on

const CLanguage* Find(Corv::u16 id) {
  // A linear search by exact id; null stands for an unknown id, and the accessors below each turn
  // it into their own neutral result.
  for (const CLanguage& language : LanguageTable)
    if (language.Id == id) return &language;
  return nullptr;
}

// Both ends are included. The counter is wider than char16_t so that a range ending at 0xFFFF
// would still finish; a 16-bit counter would wrap to 0 and loop forever.
void AddRange(Corv::CUnicodeSet& set, char16_t first, char16_t last) {
  for (char32_t c = first; c <= last; ++c) set.Add(static_cast<char16_t>(c));
}

// Starts from the basic letters of the script and then adds the national ones. The basic block
// goes in whole, so the Ukrainian alphabet also contains the letter ы, though Ukrainian does not
// use it.
Corv::CUnicodeSet BuildAlphabet(const CLanguage& language) {
  Corv::CUnicodeSet letters;
  switch (language.Script) {
  case TScript::Latin:
    AddRange(letters, u'A', u'Z');
    AddRange(letters, u'a', u'z');
    break;
  case TScript::Cyrillic:
    // These are the 64 letters from А to я. Ё (0x401) and ё (0x451) lie outside the block, so a
    // language that uses them must list them in NationalLetters.
    AddRange(letters, 0x410, 0x44F);
    break;
  case TScript::Greek:
    // The capitals are split because 0x3A2 is unassigned. The small letters skip 0x3C2, the final
    // sigma, which Greek brings in through its national letters.
    AddRange(letters, 0x391, 0x3A1);
    AddRange(letters, 0x3A3, 0x3A9);
    AddRange(letters, 0x3B1, 0x3C1);
    AddRange(letters, 0x3C3, 0x3C9);
    break;
  case TScript::Armenian:
    AddRange(letters, 0x531, 0x556);
    AddRange(letters, 0x561, 0x587);
    break;
  case TScript::Hebrew:
    AddRange(letters, 0x5D0, 0x5EA);
    break;
  case TScript::Arabic:
    // The gap between the two ranges keeps out 0x640, the tatweel, which stretches a word and is
    // not a letter of the alphabet.
    AddRange(letters, 0x621, 0x63A);
    AddRange(letters, 0x641, 0x64A);
    break;
  // No basic letters here: an alphabet of this script holds no more than what NationalLetters
  // supplies.
  case TScript::Other:
    break;
  }
  // The national letters are UTF-8 rather than bytes of the language's own code page, so they are
  // decoded as such.
  letters.Add(Corv::CUnicodeString::FromUtf8(language.NationalLetters));
  return letters;
}

} // namespace

namespace Languages {

// The match is exact and case-sensitive: "english" gives 0, the same answer as an unknown name.
TLanguageId GetId(std::string_view name) {
  for (const CLanguage& language : LanguageTable)
    if (name == language.Name) return language.Id;
  return 0;
}

// Widens each table name and compares in UTF-16, so a name with characters outside ASCII simply
// fails to match instead of being narrowed with loss.
TLanguageId GetId(std::u16string_view name) {
  for (const CLanguage& language : LanguageTable)
    if (name == Corv::CUnicodeString::FromAscii(language.Name)) return language.Id;
  return 0;
}

bool IsValidName(std::string_view name) { return GetId(name) != 0; }
bool IsValidName(std::u16string_view name) { return GetId(name) != 0; }
bool IsValidId(TLanguageId id) { return Find(id) != nullptr; }
// Compares with the threshold and does not consult the table, so an id can be user-defined while
// IsValidId rejects it.
bool IsUserDefined(TLanguageId id) { return id >= FirstUserDefinedId; }

// The list is built on the first call and shared afterwards, so the returned reference stays good.
// It follows table order, which means new rows must be placed by ascending id to keep the list
// sorted.
const std::vector<TLanguageId>& GetValidIds() {
  static const std::vector<TLanguageId> ids = [] {
    std::vector<TLanguageId> result;
    for (const CLanguage& language : LanguageTable) result.push_back(language.Id);
    return result;
  }();
  return ids;
}

// The division drops the variant: 609 / 32 = 19. Unknown ids give 0 and not a quotient, so a
// made-up variant does not pass for a known language.
Corv::u16 GetPrimaryLanguage(TLanguageId id) { return IsValidId(id) ? id / 32 : 0; }

// The pointer refers to a literal in the table and must not be freed. An unknown id gives null
// here but an empty string from GetNameW.
const char* GetName(TLanguageId id) {
  const CLanguage* language = Find(id);
  return language ? language->Name : nullptr;
}

Corv::CUnicodeString GetNameW(TLanguageId id) {
  const CLanguage* language = Find(id);
  return language ? Corv::CUnicodeString::FromAscii(language->Name) : Corv::CUnicodeString();
}

// Type 0 is the one kind of code page the table stores; another type gives 0 even for a known
// language.
int GetCodePage(TLanguageId id, int codePageType) {
  const CLanguage* language = Find(id);
  return language && codePageType == 0 ? language->CodePage : 0;
}

// Other is the answer both for an unknown id and for Korean or Japanese, so it cannot serve as a
// validity test.
Glyphbase::TScript GetScript(TLanguageId id) {
  const CLanguage* language = Find(id);
  return language ? language->Script : Glyphbase::TScript::Other;
}

// Alphabets are built on first request and kept. Entries are not erased, and std::map leaves its
// nodes in place on insertion, so a returned reference outlives the lock and later calls for other
// languages.
const Corv::CUnicodeSet& GetAlphabet(TLanguageId id) {
  static std::mutex lock;
  static std::map<TLanguageId, Corv::CUnicodeSet> alphabets;
  static const Corv::CUnicodeSet none;
  // The lookup needs no lock because the table is constant. Leaving early for unknown ids also
  // keeps them from filling the cache.
  const CLanguage* language = Find(id);
  if (language == nullptr) return none;
  std::lock_guard<std::mutex> guard(lock);
  auto it = alphabets.find(id);
  if (it == alphabets.end()) it = alphabets.emplace(id, BuildAlphabet(*language)).first;
  return it->second;
}

// The answer is fixed; no setting of the operating system is consulted.
TLanguageId GetUserDefaultLanguage() { return GetId("EnglishUnitedStates"); }

} // namespace Languages
