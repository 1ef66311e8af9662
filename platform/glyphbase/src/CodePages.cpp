// 8-bit code pages and their translation to UTF-16.
#include "glyphbase/Glyphbase.h"

#include <cstring>

namespace {

// Upper covers bytes 0x80 to 0xFF alone. The functions below take bytes under 0x80 as ASCII
// whatever the page, so a page that differs there cannot be described.
struct CCodePage {
  int Number;
  const char* Name;
  char16_t Upper[128];
};

#define CODE_PAGE(number, name, ...) {number, name, {__VA_ARGS__}},
const CCodePage CodePageTable[] = {
#include "CodePages.inc"
};
#undef CODE_PAGE

// The system's 8-bit code page: the module's texts are Windows-1251.
constexpr int SystemCodePage = 1251;

// Resolves 0 to the system page before searching; a number the table lacks gives null, which
// callers have to test.
const CCodePage* FindCodePage(int number) {
  if (number == 0) number = SystemCodePage;
  for (const CCodePage& page : CodePageTable)
    if (page.Number == number) return &page;
  return nullptr;
}

} // namespace

namespace CodePages {

int GetId(std::string_view name) {
  for (const CCodePage& page : CodePageTable)
    if (name == page.Name) return page.Number;
  return 0;
}

bool IsSupported(int codePage) { return FindCodePage(codePage) != nullptr; }

} // namespace CodePages

namespace Unicode {

char16_t TranslateCharToUnicode(char c, int codePage) {
  // Where char is signed, byte 0xC0 would be negative and pass the test against 0x80; as unsigned
  // it reads Upper[0x40].
  const unsigned char b = static_cast<unsigned char>(c);
  const CCodePage* page = FindCodePage(codePage);
  // An unsupported page gives 0xFFFD even for ASCII bytes, unlike FromUnicodeString, which still
  // passes ASCII through.
  if (page == nullptr) return 0xFFFD;
  return b < 0x80 ? char16_t(b) : page->Upper[b - 0x80];
}

Corv::CUnicodeString ToUnicodeString(std::string_view text, int codePage) {
  Corv::CUnicodeString result;
  result.reserve(text.size());
  for (char c : text) result.push_back(TranslateCharToUnicode(c, codePage));
  return result;
}

Corv::CString FromUnicodeString(std::u16string_view text, int codePage) {
  const CCodePage* page = FindCodePage(codePage);
  Corv::CString result;
  result.reserve(text.size());
  for (char16_t c : text) {
    char byte = '?';
    if (c < 0x80) {
      byte = static_cast<char>(c);
    } else if (page != nullptr) {
      // Upper holds 0xFFFD for unassigned bytes, so that character is excluded; otherwise it would
      // come back as such a byte instead of '?'.
      for (int i = 0; i < 128; ++i)
        if (page->Upper[i] == c && c != 0xFFFD) {
          byte = static_cast<char>(0x80 + i);
          break;
        }
    }
    result.push_back(byte);
  }
  return result;
}

} // namespace Unicode
