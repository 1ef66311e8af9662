// Standard (Hunspell) and user (trie) dictionaries of the engine.
//
//   Fold                 default case folding, one code unit at a time
//   CSortedStrings       sorted strings with prefix queries
//   CHunspellDictionary  the pair, its encoding, the index of stems and affix
//                        strings read from the files themselves
//   CUserDictionary      the host's word list as a trie
#include "EngineDictionary.h"

#include "corvel/Exception.h"

#include <hunspell.hxx>
#include <unicode/ucnv.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Morphology {

// The result is always one unit, so folding never changes the length of a text. Halves of a
// surrogate pair are folded separately and stay as they are.
char16_t Fold(char16_t c) {
  const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
  return folded <= 0xFFFF ? static_cast<char16_t>(folded) : c;
}

std::u16string Fold(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = Fold(c);
  return folded;
}

// Must run after the last Add and before the first HasPrefix, whose binary search relies on the
// order.
void CSortedStrings::Finish() {
  std::sort(items_.begin(), items_.end());
  items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
}

// Strings with a common beginning are neighbours, so only the first item not below the prefix
// needs a look. An empty prefix matches as soon as there is one item.
bool CSortedStrings::HasPrefix(std::u16string_view prefix) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), prefix,
                             [](const std::u16string& item, std::u16string_view p) { return item < p; });
  return it != items_.end() && std::u16string_view(*it).substr(0, prefix.size()) == prefix;
}

namespace {

[[noreturn]] void Malformed(const std::string& path) {
  Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"malformed dictionary file",
                      Corv::CUnicodeString::FromUtf8(path));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Corv::GenerateCheck(Corv::ERR_FILE_READ, Corv::CUnicodeString::FromUtf8(path));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream in(line);
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// A word of a .dic line: up to its flags or its morphological fields.
std::string StemOf(const std::string& line) {
  // "cat/SM" gives "cat", and "km\/h/S" gives "km/h", because an escaped slash belongs to the word
  // and a bare one starts the flags.
  std::string stem;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '/') {
      stem += '/';
      ++i;
    } else if (c == '/' || c == '\t' || c == ' ' || c == '\r') {
      break;
    } else {
      stem += c;
    }
  }
  return stem;
}

} // namespace

// Without files hunspell_ stays null, and MayBegin and Accepts then answer false to everything.
CHunspellDictionary::CHunspellDictionary(Corv::u16 language) { language_ = language; }

CHunspellDictionary::CHunspellDictionary(Corv::u16 language, const std::string& affPath, const std::string& dicPath) {
  language_ = language;
  // Runs before Hunspell sees the files, so an unreadable or malformed pair raises an error here
  // first.
  ReadIndex(affPath, dicPath);
  hunspell_ = std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str());
}

CHunspellDictionary::~CHunspellDictionary() {
  if (converter_) ucnv_close(converter_);
}

std::u16string CHunspellDictionary::Decode(const std::string& bytes) const {
  if (!converter_) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(bytes);
    return std::u16string(reinterpret_cast<const char16_t*>(text.getBuffer()), static_cast<std::size_t>(text.length()));
  }
  // Leaves room for one UTF-16 unit per byte and the terminator; a failed conversion yields an
  // empty string.
  std::u16string text(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter_, reinterpret_cast<UChar*>(text.data()),
                                       static_cast<int32_t>(text.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  text.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return text;
}

void CHunspellDictionary::ReadIndex(const std::string& affPath, const std::string& dicPath) {
  const std::string aff = ReadAll(affPath);
  const std::string dic = ReadAll(dicPath);
  std::istringstream affLines(aff);
  std::string encoding = "UTF-8";
  // Kept as raw bytes until the whole file is read, because the SET line that names their encoding
  // may come after them.
  std::vector<std::pair<bool, std::string>> affixes; // (prefix, add string)
  for (std::string line; std::getline(affLines, line);) {
    const std::vector<std::string> t = Tokens(line);
    if (t.size() >= 2 && t[0] == "SET") encoding = t[1];
    if (t.size() < 4 || (t[0] != "PFX" && t[0] != "SFX")) continue;
    // "SFX S Y 4" is such a header, while "SFX S y ies [^aeiou]y" is a rule whose fourth token,
    // "ies", is the string to add.
    if (t.size() == 4 && (t[2] == "Y" || t[2] == "N")) continue; // the header of a rule group
    std::string add = t[3].substr(0, t[3].find('/'));
    // A lone "0" stands for adding nothing, not for the digit.
    if (add == "0") add.clear();
    affixes.emplace_back(t[0] == "PFX", add);
  }
  if (encoding != "UTF-8" && encoding != "utf-8") {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) {
      converter_ = nullptr;
      Malformed(affPath);
    }
  }
  // Folded like the stems, since the queries arrive folded.
  for (const auto& [prefix, add] : affixes) (prefix ? prefixes_ : suffixes_).Add(Fold(Decode(add)));

  std::istringstream dicLines(dic);
  std::string line;
  std::getline(dicLines, line);
  const std::vector<std::string> count = Tokens(line);
  // The first line must be a single number, so an empty file is refused as well. The number is
  // only checked for its form; reading goes on to the end of the file.
  if (count.size() != 1 || count[0].find_first_not_of("0123456789") != std::string::npos) Malformed(dicPath);
  while (std::getline(dicLines, line)) {
    const std::string stem = StemOf(line);
    if (stem.empty()) continue;
    std::u16string folded = Fold(Decode(stem));
    for (char16_t c : folded) {
      characters_.Add(c);
      // Both cases are listed because the machine folds what it reads, so capitals match too.
      const UChar32 upper = u_toupper(c);
      if (upper <= 0xFFFF) characters_.Add(static_cast<char16_t>(upper));
    }
    stems_.Add(std::move(folded));
  }
  stems_.Finish();
  prefixes_.Finish();
  suffixes_.Finish();
}

// A loose test that spares the machine hopeless prefixes: it ignores affix flags and conditions,
// so true does not promise a word. Accepts gives the final answer.
bool CHunspellDictionary::MayBegin(const std::u16string& folded) const {
  if (!hunspell_) return false;
  // prefix affix? + the start of a stem + the start of a suffix affix
  // The beginnings of stems are closed under shortening: find the longest
  // one, then a suffix may start anywhere inside it.
  auto stemThenSuffix = [&](std::u16string_view rest) {
    std::size_t longest = 0;
    while (longest < rest.size() && stems_.HasPrefix(rest.substr(0, longest + 1))) ++longest;
    if (longest == rest.size()) return true;
    // A rule may strip the end of a stem, so the suffix can start before the longest match. With
    // stems "try" and "trip" and suffix "ies", "tries" matches up to "tri"; "es" fails at split 3,
    // then "ies" succeeds at split 2.
    for (std::size_t split = longest; split >= 1; --split)
      if (suffixes_.HasPrefix(rest.substr(split))) return true;
    return false;
  };
  const std::u16string_view text(folded);
  if (stemThenSuffix(text)) return true;
  for (std::size_t split = 1; split <= text.size(); ++split) {
    const std::u16string_view head = text.substr(0, split);
    // If this head begins no prefix, no longer one can. For prefix "un" and stem "do", "undo"
    // fails at "u" + "ndo" and passes at "un" + "do".
    if (!prefixes_.HasPrefix(head)) break;
    if (split == text.size() || stemThenSuffix(text.substr(split))) return true;
  }
  return false;
}

bool CHunspellDictionary::Spell(const std::u16string& word) const {
  std::string bytes;
  if (!converter_) {
    icu::UnicodeString(reinterpret_cast<const UChar*>(word.data()), static_cast<int32_t>(word.size()))
        .toUTF8String(bytes);
  } else {
    // Four bytes for each UTF-16 unit, plus the terminator.
    bytes.resize(word.size() * 4 + 1);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter_, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           reinterpret_cast<const UChar*>(word.data()),
                                           static_cast<int32_t>(word.size()), &status);
    if (U_FAILURE(status)) return false;
    bytes.resize(static_cast<std::size_t>(length));
  }
  return hunspell_->spell(bytes);
}

// Folding has lost the case that Hunspell cares about, so up to three forms are tried: "nato",
// "Nato", "NATO". Each spelling takes one from the caller's budget, and when it runs out the
// answer is false though a later form might have passed; with 2 left, "NATO" is never reached.
bool CHunspellDictionary::Accepts(const std::u16string& folded, int& budget) const {
  if (!hunspell_ || folded.empty()) return false;
  std::u16string upper(folded), capitalised(folded);
  for (char16_t& c : upper) c = static_cast<char16_t>(u_toupper(c));
  // Title case differs from upper case for a few letters, such as single-character digraphs.
  capitalised[0] = static_cast<char16_t>(u_totitle(capitalised[0]));
  for (const std::u16string* form : {&folded, static_cast<const std::u16string*>(&capitalised), static_cast<const std::u16string*>(&upper)}) {
    // Text without case, such as "12", is spelled once and costs one.
    if (form != &folded && *form == folded) continue;
    if (budget <= 0) return false;
    --budget;
    if (Spell(*form)) return true;
  }
  return false;
}

// Node 0 is the root and children are indices into nodes_. "Cat" and "car" give c=1, a=2, t=3,
// r=4, with 3 and 4 marked as words; repeats and case variants end on the same node.
CUserDictionary::CUserDictionary(const Corv::CUnicodeString* words, int count) {
  nodes_.emplace_back();
  for (int i = 0; i < count; ++i) {
    int node = 0;
    for (char16_t c : Fold(words[i])) {
      characters_.Add(c);
      auto& children = nodes_[static_cast<std::size_t>(node)].children;
      auto it = std::find_if(children.begin(), children.end(), [c](const auto& child) { return child.first == c; });
      if (it != children.end()) {
        node = it->second;
        continue;
      }
      const int next = static_cast<int>(nodes_.size());
      // The link is added before nodes_ grows, because growing may move the nodes and leave the
      // children reference dangling. The index taken beforehand is the one the new node receives.
      children.emplace_back(c, next);
      nodes_.emplace_back();
      node = next;
    }
    // An empty word stays at the root, which must not be marked as a word.
    if (node != 0) nodes_[static_cast<std::size_t>(node)].word = true;
  }
}

// Returns -1 when the path breaks off and 0 for empty text. A node found may be only the beginning
// of a word; its word flag tells.
int CUserDictionary::Find(const std::u16string& folded) const {
  int node = 0;
  for (char16_t c : folded) {
    const auto& children = nodes_[static_cast<std::size_t>(node)].children;
    auto it = std::find_if(children.begin(), children.end(), [c](const auto& child) { return child.first == c; });
    if (it == children.end()) return -1;
    node = it->second;
  }
  return node;
}

} // namespace Morphology
