// Byte strings, UTF-16 strings, UTF-16 character sets and formatting.
#pragma once

#include "corvel/Types.h"

#include <cstdarg>
#include <set>
#include <string>
#include <string_view>

namespace Corv {

// A byte string (code-page text or UTF-8, as its user decides).
class CString : public std::string {
public:
  using std::string::string;
  CString() = default;
  CString(const std::string& s) : std::string(s) {}
  CString(std::string&& s) : std::string(std::move(s)) {}
  CString(std::string_view s) : std::string(s) {}

  int GetLength() const { return static_cast<int>(size()); }
  bool IsEmpty() const { return empty(); }
};

// A UTF-16 string.
class CUnicodeString : public std::u16string {
public:
  using std::u16string::u16string;
  CUnicodeString() = default;
  CUnicodeString(const std::u16string& s) : std::u16string(s) {}
  CUnicodeString(std::u16string&& s) : std::u16string(std::move(s)) {}
  CUnicodeString(std::u16string_view s) : std::u16string(s) {}

  int GetLength() const { return static_cast<int>(size()); }
  bool IsEmpty() const { return empty(); }

  // UTF-8 <-> UTF-16 (unpaired surrogates and bad bytes become U+FFFD).
  CORV_API static CUnicodeString FromUtf8(std::string_view utf8);
  CORV_API CString ToUtf8() const;
  // Latin-1 bytes widened one to one (for ASCII identifiers and texts).
  CORV_API static CUnicodeString FromAscii(std::string_view text);
};

// A set of UTF-16 code units.
class CUnicodeSet {
public:
  CUnicodeSet() = default;
  explicit CUnicodeSet(std::u16string_view chars) { Add(chars); }

  void Add(char16_t c) { chars_.insert(c); }
  void Add(std::u16string_view chars) { chars_.insert(chars.begin(), chars.end()); }
  void Add(const CUnicodeSet& other) { chars_.insert(other.chars_.begin(), other.chars_.end()); }
  void Remove(char16_t c) { chars_.erase(c); }
  bool Has(char16_t c) const { return chars_.count(c) != 0; }
  bool IsEmpty() const { return chars_.empty(); }
  int Count() const { return static_cast<int>(chars_.size()); }
  CUnicodeString ToString() const { return CUnicodeString(chars_.begin(), chars_.end()); }
  auto begin() const { return chars_.begin(); }
  auto end() const { return chars_.end(); }
  bool operator==(const CUnicodeSet&) const = default;

private:
  std::set<char16_t> chars_;
};

// printf-style formatting into a byte string.
CORV_API CString FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
CORV_API CString FormatStringV(const char* format, std::va_list args);
// An address as text: "0x" and sixteen upper-case hexadecimal digits.
CORV_API CUnicodeString UnicodeFormatAddress(const void* address);
// White space as the framework sees it (blank, tab, line breaks, no-break space,
// the Unicode space separators).
CORV_API bool IsSpace(char16_t c);

} // namespace Corv
