// The host's progress and tips callback: records what the module reports and
// answers whether to go on.
#pragma once

#include "inc/RecognizerSession.h"

#include <functional>
#include <vector>

namespace ScriptorHost {

class CHostCallback : public IRecognizerCallback {
public:
  struct CProgress {
    Corv::i32 Stage, Percent, BlockIndex;
    Corv::CRect Rect; // the line's page rectangle (empty without a region)
  };
  struct CTip {
    Corv::i32 Tip;
    Corv::CUnicodeString Text;
    Corv::i32 Value;
  };
  // Asked at every progress report (its index from 0); false stops the request.
  using TGoOn = std::function<bool(const CProgress& progress, std::size_t index)>;

  bool OnProgress(Corv::i32 stage, Corv::i32 percent, Corv::i32 blockIndex, Image::IRegion* region) override;
  void OnTip(Corv::i32 tip, const Corv::CUnicodeString& text, Corv::i32 value) override;

  void SetGoOn(TGoOn goOn) { goOn_ = std::move(goOn); }
  const std::vector<CProgress>& Progress() const { return progress_; }
  const std::vector<CTip>& Tips() const { return tips_; }

private:
  TGoOn goOn_;
  std::vector<CProgress> progress_;
  std::vector<CTip> tips_;
};

} // namespace ScriptorHost
