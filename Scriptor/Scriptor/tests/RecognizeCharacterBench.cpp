// RecognizeCharacter of the session on 64 x 64 digit images (cells of the
// digit sheet's last band, scaled up as the trainer does and centred) with
// the trained digit sets and every statistical family on.
#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerSession.h"
#include "Scriptor/Scriptor/tests/CharRecognizerFixture.h"

#include "host/HostCharacterImage.h"
#include "tools/trainer/TrainingSources.h"

#include "Image/Libraries/Rle/RLEDenseForms.h"
#include "Shared/RecTools/Graphemes.h"
#include "support/HostDoubles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 64;

// The vectors run in parallel: index i names one image, its expected code, its base line and its
// letter height. Add to all of them together, or the benchmark scores an image against another
// digit.
struct CDigitImages {
  std::vector<Corv::CPtr<ScriptorHost::CHostCharacterImage>> Images;
  std::vector<TGraphemeCode> Codes;
  std::vector<Corv::i32> BaseLines, LetterHeights;
};

CDigitImages LastBandDigits() {
  CDigitImages out;
  for (const PatternTraining::CSheetCell& cell : PatternTraining::ReadDigitSheet(SCRIPTOR_DIGIT_SHEET)) {
    if (cell.Band != PatternTraining::SHEET_BANDS - 1) continue;
    const PatternTraining::CTrainingSample sample = PatternTraining::SheetCellSample(cell);
    CByteRaster raster(sample.Image);
    std::vector<Corv::u8> black(kSide * kSide, 0);
    // The digit is centred by whole pixels, so a 20 pixel wide raster gets dx = 22. A raster
    // larger than the canvas gets a negative offset: a width of 70 gives dx = -3, and the bounds
    // tests in the loops then drop 3 columns on either side.
    const int dx = (kSide - raster.GetWidth()) / 2, dy = (kSide - raster.GetHeight()) / 2;
    for (int y = 0; y < raster.GetHeight() && y + dy < kSide; ++y)
      for (int x = 0; x < raster.GetWidth() && x + dx < kSide; ++x)
        if (y + dy >= 0 && x + dx >= 0) black[(y + dy) * kSide + x + dx] = raster.GetRow(y)[x] != 0;
    out.Images.emplace_back(new ScriptorHost::CHostCharacterImage(kSide, kSide, black));
    out.Codes.push_back(sample.Code);
    const Corv::i32 h = raster.GetHeight();
    // Base line and height come from the sample where it has them. A negative base line falls back
    // to the raster height, which puts it just below the last row, and dy moves it into canvas
    // coordinates.
    out.BaseLines.push_back(dy + (sample.BaseLine >= 0 ? sample.BaseLine : h));
    out.LetterHeights.push_back(sample.LetterHeight > 0 ? sample.LetterHeight : h);
  }
  return out;
}

void BM_RecognizeCharacter(benchmark::State& state) {
  CharRecognizerFixture::CModuleStatics statics;
  CharRecognizerFixture::CPatternsFolder folder(SCRIPTOR_STANDARD_PATTERNS);
  Support::RegisterHostDoubles();
  const CDigitImages digits = LastBandDigits();
  {
    // The inner block ends the session, the parameters and the result array before the host
    // doubles are unregistered below.
    Corv::CPtr<IRecognizerSession> session = Corv::CreateObject<IRecognizerSession>(RECOGNIZER_SESSION_CLASS);
    Corv::CPtr<Support::CTestRecognizerParams> params(new Support::CTestRecognizerParams);
    params->SetTextType(4);
    const Corv::i32 id = session->AddParams(params.get());
    CGridSet allowed;
    for (char d = '0'; d <= '9'; ++d) {
      const char name[2] = {d, 0};
      allowed.Include(GraphemeCodeByName(name));
    }
    // Both grapheme sets at index 0 are narrowed to the ten digits, so the measured calls compete
    // among digits and not the whole alphabet.
    CContext& context = CHandPrintedRecognizerSession::Get()->Pool().GetContext(id);
    context.AllowedGraphemes(0) = allowed;
    context.RecognizableGraphemes(0) = allowed;
    Corv::CArray<CCharacterVariantItem> result;
    std::size_t i = 0, first = 0, read = 0;
    for (auto _ : state) {
      session->RecognizeCharacter(digits.Images[i].get(), digits.BaseLines[i], digits.LetterHeights[i], id, 0, result);
      if (result.GetSize() > 0 && result[0].Code == digits.Codes[i]) ++first;
      ++read;
      // The images are reused in a ring, so the run may be longer than the sheet. The modulo needs
      // at least one image.
      i = (i + 1) % digits.Images.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(read));
    // Share of calls whose first variant was the expected digit; an empty result counts as a miss.
    state.counters["top1"] = read ? static_cast<double>(first) / static_cast<double>(read) : 0.0;
  }
  Support::UnregisterHostDoubles();
}
BENCHMARK(BM_RecognizeCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
