// Single-character recognition.
//
//   CharacterImage            - the host's binary image read row by row
//   CCharacterImage           - the request's image with metrics and alphabet
//   RecognizeWithStructure    - the structural character recogniser over the
//                               field context's sets of the alphabet
//   RecognizeSingleCharacter  - holder, recogniser, first 13 alternatives
#include "Scriptor/Scriptor/CharRecognizer.h"

#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/PatternsLanguage.h"
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StackManagerSwitcher.h"
#include "Shared/RecTools/StructCharRecognizer.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/StructRecognitionStackManager.h"

#include "corvel/Exception.h"

#include <memory>

namespace {

constexpr const char* kSource = "Scriptor/CharRecognizer";

// Holds a body until it is handed to an image.
struct CBodyOwner {
  CRLEImageData* Body;
  ~CBodyOwner() {
    if (Body) delete Body;
  }
};

// The vectoriser and the metrics scale their thresholds with it.
Corv::i32 CheckedLetterHeight(Corv::i32 letterHeight) {
  if (letterHeight < 1) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"letter height of the character image");
  return letterHeight;
}

} // namespace

CRLEImage CharacterImage(Image::IImage* image) {
  if (image == nullptr) CORV_INTERNAL_ERROR(kSource, 55);
  if (image->GetKind() != Image::IMAGE_KIND_BINARY) CORV_INTERNAL_ERROR(kSource, 56);
  Corv::CPtr<Image::IImageDescription> description = image->GetDescription();
  if (!description) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 480);
  Corv::CPtr<Image::IRLEImageReader> reader = image->GetReader(0);
  const Corv::i32 w = description->GetWidth(), h = description->GetHeight();
  if (w < 1 || h <= 0 || !reader) CORV_INTERNAL_ERROR(kSource, 89);
  // A run-length image's coordinates are 16-bit.
  if (w >= 32767 || h >= 32767) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"size of the character image");
  // Each row holds at most (w + 1) / 2 runs and its end word.
  const Corv::i64 capacity = static_cast<Corv::i64>((w + 3) / 2) * h;
  CBodyOwner owner{CRLEImageData::Allocate(static_cast<Corv::i32>(capacity))};
  CRLEImageData& body = *owner.Body;
  body.Width = w;
  body.Height = h;
  CRLERun* out = body.Rows();
  CRLERun* const end = body.Rows() + capacity;
  for (Corv::i32 y = 0; y < h; ++y) {
    const Corv::u32* words = reader->GetRow(y);
    if (words == nullptr) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"row of the character image");
    Corv::i32 previousEnd = -1;
    for (; *words != 0xFFFF7FFFu; ++words) {
      if (out >= end - 1) CORV_INTERNAL_ERROR(kSource, 102);
      const auto start = static_cast<Corv::i16>(*words & 0xFFFFu);
      const auto stop = static_cast<Corv::i16>(*words >> 16);
      // Runs must be ordered, apart and inside the width: the image's
      // operations rely on it.
      if (start <= previousEnd || stop <= start || stop > w)
        Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"run of the character image");
      previousEnd = stop;
      *out++ = CRLERun{start, stop};
    }
    *out++ = RLE_END_OF_ROW;
    reader->ReleaseRow(y);
  }
  CRLEImage result(owner.Body);
  owner.Body = nullptr;
  return result;
}

CCharacterImage::CCharacterImage(Image::IImage* image, Corv::i32 baseLine, Corv::i32 letterHeight, Corv::u32 flags)
    : CCharacterImage(CharacterImage(image), baseLine, letterHeight, flags) {}

CCharacterImage::CCharacterImage(const CRLEImage& image, Corv::i32 baseLine, Corv::i32 letterHeight,
                                 Corv::u32 flags)
    : CImageWithMetrics(image,
                        Corv::CRect{1, 1, image.GetWidth() + 1, image.GetHeight() + 1}, baseLine,
                        CheckedLetterHeight(letterHeight),
                        // The image-row limits 0 and -2, given in line rows.
                        1, -1),
      alphabet_(static_cast<int>((flags >> 24) & 1u)) {}

void RecognizeWithStructure(CImagesAndFeaturesHolder& holder, int alphabet, CRecVariants& variants) {
  CRecognizerPatternsManager* manager = GetRecognizerPatternsManager();
  CHandPrintedRecognizerSession* session = CHandPrintedRecognizerSession::Get();
  if (manager == nullptr || session == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  const auto* structural = dynamic_cast<const CStructPatternsSelection*>(&manager->GetStructuralPatterns());
  const auto* errors = dynamic_cast<const CErrorPatterns*>(&manager->GetErrorPatterns());
  if (structural == nullptr || errors == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  const CContext& context = session->Pool().GetContext(session->CurrentParamsId());
  CStructCharRecognizer recognizer(GetCurrentPatternsLanguage(), *structural, errors,
                                   context.AllowedGraphemes(alphabet), context.AccentMarkGraphemes(alphabet),
                                   context.AccentBaseGraphemes(alphabet), holder, variants, 0, true);
  recognizer.Options().UseStackAllocator = true;
  recognizer.Recognize(false);
}

void RecognizeSingleCharacter(const CCharacterImage& image, Corv::CArray<CCharacterVariantItem>& result,
                              Corv::IMemoryManager* callerManager, TSingleCharacterRecognizer recognize) {
  CRecResult found;
  {
    CStackManagerSwitcher stack(&StructRecognitionStackManager(), false);
    // The holder reads the image but never changes it.
    auto* character = const_cast<CCharacterImage*>(&image);
    std::unique_ptr<CImagesAndFeaturesHolder> holder;
    if (image.GetImage().IsNull()) {
      Corv::CPtr<CVectorImage> none(new CVectorImage());
      holder = std::make_unique<CImagesAndFeaturesHolder>(character, none.get(),
                                                          CImagesAndFeaturesHolder::UNKNOWN_STROKE_WIDTH, false);
    } else {
      // Vectorises the character, moves the strokes to the image's place
      // and keeps the vectoriser's pen width as the stroke width.
      holder = std::make_unique<CImagesAndFeaturesHolder>(character, image.GetRect());
    }
    if (!image.GetImage().IsNull()) {
      CRecVariants variants;
      recognize(*holder, image.GetAlphabet(), variants);
      found.CopyFrom(variants);
    }
  }
  Corv::CMemoryManagerSwitcher caller(callerManager);
  result.SetSize(found.Count);
  for (int i = 0; i < found.Count; ++i) result[i] = CCharacterVariantItem{found[i].Code, found[i].Quality, 0};
}
