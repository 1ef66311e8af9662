// A character image of the host's image library: a bitmap of black and white
// pixels read by the module through its description, kind and run-length
// reader.
#pragma once

#include "inc/RecognizerImage.h"

#include <vector>

namespace ScriptorHost {

class CHostCharacterImage : public Image::IImage, public Image::IRLEImageReader {
public:
  // black: width x height bytes, row-major, non-zero = black. kind is what
  // slot 1 answers (0 binary).
  CHostCharacterImage(Corv::i32 width, Corv::i32 height, const std::vector<Corv::u8>& black,
                      Corv::i32 kind = Image::IMAGE_KIND_BINARY);

  Corv::CPtr<Image::IImageDescription> GetDescription() const override;
  Corv::i32 GetKind() const override { return kind_; }
  Corv::CPtr<Image::IRLEImageReader> GetReader(Corv::i32 kind) override;
  void ReleaseRow(Corv::i32) override {}
  const Corv::u32* GetRow(Corv::i32 y) override;

private:
  Corv::i32 width_, height_, kind_;
  std::vector<Corv::u32> words_;
  std::vector<std::size_t> rowStarts_;
};

} // namespace ScriptorHost
