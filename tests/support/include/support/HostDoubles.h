// Host-side doubles: parameter objects, text languages and their languages,
// collections and an image source, as a host hands them to the module.
//
// The parameters and text-language doubles are serialisable and creatable by
// name ("Test.RecognizerParams", "Test.TextLanguage"), so the module can pool
// them and re-create its own copies; call RegisterHostDoubles() first.
#pragma once

#include "inc/RecognizerImage.h"
#include "inc/RecognizerParams.h"

#include "corvel/Corvel.h"

#include <vector>

namespace Support {

inline constexpr const char* TEST_PARAMS_CLASS = "Test.RecognizerParams";
inline constexpr const char* TEST_TEXT_LANGUAGE_CLASS = "Test.TextLanguage";

// Registers the creatable doubles (counted: nested calls are fine).
void RegisterHostDoubles();
void UnregisterHostDoubles();

class CTestCollection : public IRecognizerCollection {
public:
  Corv::i32 GetCount() const override { return static_cast<Corv::i32>(items_.size()); }
  Corv::IObject* GetItem(Corv::i32 index) const override { return items_.at(index).get(); }
  void Insert(Corv::i32 index, Corv::IObject* item) override;
  void Remove(Corv::i32 index) override;
  void RemoveAll() override { items_.clear(); }

private:
  std::vector<Corv::CPtr<Corv::IObject>> items_;
};

class CTestLanguageItem : public ITextLanguageItem {
public:
  explicit CTestLanguageItem(Corv::u32 flags = 0) : flags_(flags) {}
  Corv::u32 GetFlags() const override { return flags_; }

private:
  Corv::u32 flags_;
};

class CTestTextLanguage : public ITextLanguage {
public:
  CTestTextLanguage();
  Corv::u32 GetFlags() const override { return flags_; }
  IRecognizerCollection* GetLanguages() const override { return languages_.get(); }
  // Stores the flags and the flags of every language.
  void Serialize(Corv::CArchive& archive) override;

  void SetFlags(Corv::u32 flags) { flags_ = flags; }
  void AddLanguage(Corv::u32 flags);

private:
  Corv::u32 flags_ = 0;
  Corv::CPtr<CTestCollection> languages_;
};

class CTestRecognizerParams : public IRecognizerParams {
public:
  CTestRecognizerParams();
  Corv::i32 GetTextType() const override { return textType_; }
  Corv::CPtr<ITextLanguage> GetTextLanguage() const override { return textLanguage_; }
  Corv::i32 GetCaseMode() const override { return caseMode_; }
  Corv::i32 GetKindCode() const override { return kindCode_; }
  Corv::u16 GetLanguageId() const override { return languageId_; }
  Corv::CUnicodeString GetTag() const override { return tag_; }
  Corv::i32 GetHighlightMode() const override { return highlightMode_; }
  // Null when the flag list is empty.
  const Corv::u32* GetFlags() const override { return flags_.empty() ? nullptr : flags_.data(); }
  // Everything above, the text language included.
  void Serialize(Corv::CArchive& archive) override;

  CTestTextLanguage& TextLanguage() { return *textLanguage_; }
  void SetTextType(Corv::i32 value) { textType_ = value; }
  void SetLanguageId(Corv::u16 value) { languageId_ = value; }
  void SetTag(const Corv::CUnicodeString& value) { tag_ = value; }
  void SetFlags(std::vector<Corv::u32> flags) { flags_ = std::move(flags); }

private:
  Corv::i32 textType_ = 0;
  Corv::i32 caseMode_ = 0;
  Corv::i32 kindCode_ = 0;
  Corv::u16 languageId_ = 0;
  Corv::CUnicodeString tag_;
  Corv::i32 highlightMode_ = 0;
  std::vector<Corv::u32> flags_;
  Corv::CPtr<CTestTextLanguage> textLanguage_;
};

// An image source that streams prepared chunks of bytes to the module's
// callback and records what it was asked for.
class CTestImageSource : public IRecognizerImageSource {
public:
  struct CRequest {
    Corv::CRect Rect;  // bounding rectangle of the region (empty without one)
    Corv::i32 Format;
    Corv::i32 BlockValue;
    Corv::i32 Limit;
  };

  Corv::u32 GetCapabilities() const override { return capabilities_; }
  Corv::i32 GetWidth() const override { return width_; }
  Corv::i32 GetHeight() const override { return height_; }
  Corv::i32 GetResolution() const override { return resolution_; }
  Corv::i32 GetResolutionX() const override { return resolution_; }
  Corv::i32 GetResolutionY() const override { return resolution_; }
  // Sends every chunk of the asked format in order; answers whether it had any.
  bool ReadImage(const IRecognizerBlockImage* region, IRecognizerImageCallback* callback,
                 Corv::i32 format, Corv::i32 blockValue, Corv::i32 limit) override;

  void SetSize(Corv::i32 width, Corv::i32 height) { width_ = width, height_ = height; }
  void SetResolution(Corv::i32 dpi) { resolution_ = dpi; }
  void SetCapabilities(Corv::u32 capabilities) { capabilities_ = capabilities; }
  void AddChunk(Corv::i32 format, std::vector<Corv::u8> bytes);
  const std::vector<CRequest>& Requests() const { return requests_; }

private:
  struct CChunk {
    Corv::i32 Format;
    std::vector<Corv::u8> Bytes;
  };
  Corv::u32 capabilities_ = 0;
  Corv::i32 width_ = 0;
  Corv::i32 height_ = 0;
  Corv::i32 resolution_ = 300;
  std::vector<CChunk> chunks_;
  std::vector<CRequest> requests_;
};

} // namespace Support
