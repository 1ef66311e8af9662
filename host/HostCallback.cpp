/*
 * Logs progress reports and tips in order of arrival, and asks an optional predicate after each
 * logged progress report whether to go on; without a predicate the answer is yes.
 */
#include "host/HostCallback.h"

#include "host/HostRegion.h"

namespace ScriptorHost {

bool CHostCallback::OnProgress(Corv::i32 stage, Corv::i32 percent, Corv::i32 blockIndex, Image::IRegion* region) {
  // A null region, or one of another class, fails the cast and is logged with a zero rectangle.
  const CImageRegion* rect = dynamic_cast<const CImageRegion*>(region);
  progress_.push_back({stage, percent, blockIndex, rect ? rect->Rect() : Corv::CRect{}});
  return goOn_ ? goOn_(progress_.back(), progress_.size() - 1) : true;
}

void CHostCallback::OnTip(Corv::i32 tip, const Corv::CUnicodeString& text, Corv::i32 value) {
  tips_.push_back({tip, text, value});
}

} // namespace ScriptorHost
