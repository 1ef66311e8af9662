#include "Toolvane/texttools.h"

#include <algorithm>

namespace Toolvane {

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kParagraphSeparator = u'\u2029';

bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == kLineSeparator ||
         c == kParagraphSeparator;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Trailing spaces dropped.
std::u16string_view TrimRight(std::u16string_view text) {
  while (!text.empty() && Corv::IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Writes one line (without its break) in pieces of at most 80 characters.
void WrapLine(std::u16string_view line, Corv::CUnicodeString& out) {
  bool firstPiece = true;
  while (!line.empty()) {
    std::size_t take = line.size();  // characters of the piece
    std::size_t next = line.size();  // where the rest begins
    if (line.size() > kLineWidth) {
      take = next = kLineWidth;
      if (!Corv::IsSpace(line[kLineWidth])) {
        // Cut at the last space before the 81st character; a space that only
        // follows spaces leaves nothing to write and does not count.
        std::size_t space = kLineWidth;
        while (space > 0 && !Corv::IsSpace(line[space - 1])) --space;
        if (space > 0 && !TrimRight(line.substr(0, space - 1)).empty()) {
          take = space - 1;
          next = space;
        } else if (IsHighSurrogate(line[kLineWidth - 1])) {
          // A hard cut never splits a surrogate pair.
          take = next = kLineWidth - 1;
        }
      }
    }
    std::u16string_view piece = TrimRight(line.substr(0, take));
    if (!piece.empty()) {
      if (!firstPiece) out += u"\n\t";
      out.append(piece);
      firstPiece = false;
    }
    line.remove_prefix(next);
    while (!line.empty() && Corv::IsSpace(line.front())) line.remove_prefix(1);
  }
}

}  // namespace

Corv::CUnicodeString WrapText(const char16_t* text) {
  if (!text) CORV_INTERNAL_ERROR("Toolvane/src/texttools", 111);
  std::u16string_view rest(text);
  Corv::CUnicodeString out;
  out.reserve(rest.size() + std::max<std::size_t>(rest.size() / 4, 8));
  while (true) {
    std::size_t end = 0;
    while (end < rest.size() && !IsLineBreak(rest[end])) ++end;
    WrapLine(rest.substr(0, end), out);
    if (end == rest.size()) break;
    std::size_t breakLength = rest[end] == u'\r' && end + 1 < rest.size() && rest[end + 1] == u'\n' ? 2 : 1;
    out += u"\n\t";
    rest.remove_prefix(end + breakLength);
  }
  return out;
}

}  // namespace Toolvane
