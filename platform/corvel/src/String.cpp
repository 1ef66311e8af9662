// UTF-8 / UTF-16 conversion, formatting and white space.
#include "corvel/String.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace Corv {

namespace {

// Stands in for input that cannot be decoded, in both directions. It lies below 0x10000, so it
// fits one UTF-16 unit and FromUtf8 can append it with a plain cast.
constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point of at most 0x10FFFF that is no surrogate. Neither is checked here; FromUtf8
// rejects both before it calls.
void AppendUtf16(CUnicodeString& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Taking off 0x10000 leaves 20 bits, ten for each half of the pair. U+1F600 becomes 0xF600,
    // whose upper bits 0x3D give 0xD83D and whose lower bits 0x200 give 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

void AppendUtf8(CString& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC has 2 in its top four bits, then 0x02 and 0x2C, which gives E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

} // namespace

CUnicodeString CUnicodeString::FromUtf8(std::string_view utf8) {
  CUnicodeString out;
  // No input byte yields more than one UTF-16 unit, and four bytes make at most two, so this
  // reservation is enough.
  out.reserve(utf8.size());
  std::size_t i = 0, n = utf8.size();
  while (i < n) {
    auto b = static_cast<unsigned char>(utf8[i]);
    int extra;
    char32_t c;
    // The smallest code point that needs this many bytes. A result below it is an overlong form:
    // C0 AF decodes to 0x2F, under 0x80, and is rejected.
    char32_t least;
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, least = 0x10000;
    } else {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int k = 0;
    for (; k < extra && j < n; ++k, ++j) {
      auto t = static_cast<unsigned char>(utf8[j]);
      // j stays on the byte that broke the sequence, so an ASCII character after a cut sequence is
      // kept.
      if ((t & 0xC0) != 0x80) break;
      c = (c << 6) | (t & 0x3F);
    }
    if (k < extra || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // A bad sequence: one replacement for the bytes taken so far; a byte
      // that broke the sequence starts the next one.
      out += static_cast<char16_t>(kReplacement);
      i = j;
      continue;
    }
    AppendUtf16(out, c);
    i = j;
  }
  return out;
}

CString CUnicodeString::ToUtf8() const {
  CString out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) {
    char32_t c = (*this)[i];
    // A high surrogate joins only a low one directly after it. One at the end of the text, or a
    // low one alone, falls to the next branch and is replaced.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size() && (*this)[i + 1] >= 0xDC00 &&
        (*this)[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + ((*this)[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

CUnicodeString CUnicodeString::FromAscii(std::string_view text) {
  CUnicodeString out;
  out.reserve(text.size());
  // The step through unsigned char prevents sign extension where char is signed: byte 0xE9 becomes
  // U+00E9, not U+FFE9.
  for (char c : text) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

CString FormatStringV(const char* format, std::va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and leaves args for the second pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  CString text;
  // An encoding error gives a negative length, and like an empty result it returns an empty
  // string.
  if (n > 0) {
    text.resize(static_cast<std::size_t>(n));
    std::vsnprintf(text.data(), text.size() + 1, format, args);
  }
  return text;
}

CString FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text = FormatStringV(format, args);
  va_end(args);
  return text;
}

CUnicodeString UnicodeFormatAddress(const void* address) {
  return CUnicodeString::FromAscii(
      FormatString("0x%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address))));
}

bool IsSpace(char16_t c) {
  switch (c) {
  case u' ':
  case u'\t':
  case u'\n':
  case u'\v':
  case u'\f':
  case u'\r':
  case 0x0085: // next line
  case 0x00A0: // no-break space
  case 0x1680:
  case 0x2028: // line separator
  case 0x2029: // paragraph separator
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    // The range of typographic spaces ends at U+200A, so the zero width space U+200B is not white
    // space.
    return c >= 0x2000 && c <= 0x200A;
  }
}

} // namespace Corv
