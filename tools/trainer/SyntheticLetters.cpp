#include "tools/trainer/SyntheticLetters.h"

#include "tools/trainer/TrainingSources.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace PatternTraining {

namespace {

// The em size the glyphs are rendered at: capitals come out about 40 pixels
// high, the size of a digit cell scaled up from the sheet.
constexpr int kPixelSize = 56;
// Blank columns and rows around the ink.
constexpr int kMargin = 4;

// The grapheme table's name of a letter: its Windows-1251 byte, except Ё
// and ё, which are the graphemes of E and e with a diaeresis.
std::string GraphemeNameOf(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c == U'\u0401') return "E:";
  if (c == U'\u0451') return "e:";
  return std::string(1, static_cast<char>(0xC0 + (c - U'\u0410')));
}

// A uniform value in [low, high) from the generator's raw output, so the
// samples do not depend on the standard library's distributions.
double Uniform(std::mt19937& rng, double low, double high) {
  return low + (high - low) * (static_cast<double>(rng()) / 4294967296.0);
}

FT_Fixed Fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

class CFreeType {
public:
  CFreeType() {
    if (FT_Init_FreeType(&library_) != 0) throw CTrainingError("cannot start the font renderer");
  }
  ~CFreeType() { FT_Done_FreeType(library_); }
  CFreeType(const CFreeType&) = delete;
  CFreeType& operator=(const CFreeType&) = delete;
  FT_Library Library() const { return library_; }

private:
  FT_Library library_ = nullptr;
};

class CFontFace {
public:
  CFontFace(const CFreeType& freeType, const std::filesystem::path& path) {
    if (FT_New_Face(freeType.Library(), path.c_str(), 0, &face_) != 0 || FT_IS_SCALABLE(face_) == 0 ||
        FT_Set_Pixel_Sizes(face_, 0, kPixelSize) != 0)
      throw CTrainingError("cannot read the outline font '" + path.string() + "'");
  }
  ~CFontFace() { FT_Done_Face(face_); }
  CFontFace(const CFontFace&) = delete;
  CFontFace& operator=(const CFontFace&) = delete;

  bool Has(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

  // The letter through the matrix (rows up), its outline grown by embolden
  // pixels (negative: thinned), as coverage with a blank margin; an empty
  // image when the glyph does not render.
  CGrayImage Render(char32_t c, const FT_Matrix& matrix, double embolden) const {
    FT_Matrix m = matrix;
    FT_Vector origin{0, 0};
    FT_Set_Transform(face_, &m, &origin);
    CGrayImage out;
    if (FT_Load_Char(face_, c, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      return out;
    FT_Outline_Embolden(&face_->glyph->outline, static_cast<FT_Pos>(std::lround(embolden * 64)));
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& b = face_->glyph->bitmap;
    out.Width = static_cast<int>(b.width) + 2 * kMargin;
    out.Height = static_cast<int>(b.rows) + 2 * kMargin;
    out.Pixels.assign(static_cast<std::size_t>(out.Width) * out.Height, 0);
    for (unsigned y = 0; y < b.rows; ++y)
      for (unsigned x = 0; x < b.width; ++x)
        out.Pixels[(y + kMargin) * static_cast<std::size_t>(out.Width) + x + kMargin] =
            b.buffer[static_cast<std::ptrdiff_t>(y) * b.pitch + x];
    return out;
  }

private:
  FT_Face face_ = nullptr;
};

// A random small rotation, slant and stretch, as FreeType's 16.16 matrix.
FT_Matrix Jitter(std::mt19937& rng) {
  const double angle = Uniform(rng, -0.12, 0.12); // about 7 degrees either way
  const double slant = Uniform(rng, -0.25, 0.25);
  const double sx = Uniform(rng, 0.85, 1.15), sy = Uniform(rng, 0.9, 1.1);
  const double c = std::cos(angle), s = std::sin(angle);
  // Rotation x slant x stretch.
  const double a = sx * c, b = sy * (c * slant - s), d = sx * s, e = sy * (s * slant + c);
  return FT_Matrix{Fixed(a), Fixed(b), Fixed(d), Fixed(e)};
}

} // namespace

const std::vector<CLetter>& TrainedLetters() {
  static const std::vector<CLetter> letters = [] {
    std::vector<char32_t> chars;
    for (char32_t c = U'A'; c <= U'Z'; ++c) chars.push_back(c);
    for (char32_t c = U'a'; c <= U'z'; ++c) chars.push_back(c);
    for (char32_t c = U'\u0410'; c <= U'\u044F'; ++c) chars.push_back(c);
    chars.push_back(U'\u0401');
    chars.push_back(U'\u0451');
    std::vector<CLetter> out;
    for (char32_t c : chars) {
      const std::string name = GraphemeNameOf(c);
      TGraphemeCode code = 0;
      if (FindGraphemeCode(name.data(), static_cast<int>(name.size()), code)) out.push_back({c, code});
    }
    return out;
  }();
  return letters;
}

std::vector<TGraphemeCode> TrainedLetterGraphemes() {
  std::vector<TGraphemeCode> codes;
  for (const CLetter& l : TrainedLetters()) codes.push_back(l.Code);
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

CTrainingSet SyntheticLetterSet(const std::vector<std::filesystem::path>& fonts, int perLetter, Corv::u32 seed) {
  const CFreeType freeType;
  std::vector<std::unique_ptr<CFontFace>> faces;
  for (const auto& path : fonts) faces.push_back(std::make_unique<CFontFace>(freeType, path));
  std::mt19937 rng(seed);
  CTrainingSet set;
  for (int k = 0; k < perLetter; ++k)
    for (const auto& face : faces)
      for (const CLetter& letter : TrainedLetters()) {
        if (!face->Has(letter.Unicode)) continue;
        const FT_Matrix matrix = Jitter(rng);
        const double embolden = Uniform(rng, -0.5, 3.0);
        const CGrayImage gray = face->Render(letter.Unicode, matrix, embolden);
        if (gray.Width == 0) continue;
        CTrainingSample sample{letter.Code, BinariseImage(gray, 1, true)};
        if (sample.Image.HasBlack()) set.push_back(std::move(sample));
      }
  return set;
}

std::vector<std::filesystem::path> SplitFontList(const std::string& fonts) {
  std::vector<std::filesystem::path> out;
  std::stringstream list(fonts);
  for (std::string font; std::getline(list, font, '|');)
    if (!font.empty()) out.emplace_back(font);
  return out;
}

} // namespace PatternTraining
