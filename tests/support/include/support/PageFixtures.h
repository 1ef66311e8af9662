// Test pages for the page driver: a live recognition session, host blocks
// with their lines over a drawn page image, and the host's result objects.
// Header-only: only the tests that include it link the session.
#pragma once

#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerSession.h"
#include "host/HostCallback.h"
#include "host/HostParams.h"
#include "host/HostTextBlock.h"
#include "host/ImageSource.h"
#include "host/ResultObjects.h"
#include "support/FieldContextFixtures.h"
#include "support/LineFixtures.h"

#include "Toolvane/SehException.h"
#include "corvel/Corvel.h"

#include <vector>

namespace Support {

// A white page with black rectangles drawn on it.
class CPageImage {
public:
  CPageImage(Corv::i32 width, Corv::i32 height)
      : width_(width), height_(height), gray_(static_cast<std::size_t>(width) * height, 255) {}
  void Fill(const Corv::CRect& r) {
    for (Corv::i32 y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y)
      for (Corv::i32 x = std::max(r.left, 0); x < std::min(r.right, width_); ++x)
        gray_[static_cast<std::size_t>(y) * width_ + x] = 0;
  }
  Corv::CPtr<ScriptorHost::CHostImageSource> Source(Corv::i32 resolution = 300) const {
    return Corv::CPtr<ScriptorHost::CHostImageSource>(
        new ScriptorHost::CHostImageSource(width_, height_, gray_, resolution));
  }

private:
  Corv::i32 width_, height_;
  std::vector<Corv::u8> gray_;
};

// Registers what a page needs and creates the one session; undone in reverse.
class CPageSession {
public:
  CPageSession() {
    ScriptorHost::RegisterHostParams();
    ScriptorHost::RegisterHostResultObjects();
    Toolvane::RegisterSehException();
    RegisterRecognizerSession();
    holder_ = Corv::CreateObject<IRecognizerSession>(RECOGNIZER_SESSION_CLASS);
  }
  ~CPageSession() {
    holder_ = nullptr;
    UnregisterRecognizerSession();
    Toolvane::UnregisterSehException();
    ScriptorHost::UnregisterHostResultObjects();
    ScriptorHost::UnregisterHostParams();
  }
  CPageSession(const CPageSession&) = delete;
  CPageSession& operator=(const CPageSession&) = delete;

  IRecognizerSession& Session() { return *holder_; }
  CRecognizerParamsPool& Pool() { return CHandPrintedRecognizerSession::Get()->Pool(); }
  // Pools parameters of the given text type (and first flags word).
  Corv::i32 AddParams(Corv::i32 textType = 4, Corv::u32 flags = 0, const Corv::CUnicodeString& tag = {},
                      Corv::u32 languageFlags = 0) {
    Corv::CPtr<ScriptorHost::CHostRecognizerParams> params(new ScriptorHost::CHostRecognizerParams);
    params->SetTextType(textType);
    params->SetFlags(flags);
    params->SetTag(tag);
    params->TextLanguage().SetFlags(languageFlags);
    return holder_->AddParams(params.get());
  }

private:
  // The grapheme tables the module registers at load.
  CGraphemeTablesScope tables_;
  Corv::CPtr<IRecognizerSession> holder_;
};

// Blocks of one page, kept alive for the test.
class CPageBlocks {
public:
  ScriptorHost::CHostTextBlock& Add(IRecognizerImageSource* source, const Corv::CRect& region, Corv::i32 paramsId) {
    blocks_.emplace_back(new ScriptorHost::CHostTextBlock(source, region, paramsId));
    return *blocks_.back();
  }
  // A block whose region spans its lines' rows (from the first top to the last bottom).
  ScriptorHost::CHostTextBlock& AddWithLines(IRecognizerImageSource* source, Corv::i32 paramsId,
                                             const std::vector<ScriptorHost::CLineGeometry>& lines,
                                             Corv::i32 left = 0, Corv::i32 right = 100) {
    Corv::i32 top = lines.empty() ? 0 : lines.front().TopLine;
    Corv::i32 bottom = lines.empty() ? 1 : lines.back().BottomLine;
    ScriptorHost::CHostTextBlock& block = Add(source, {left, top, right, bottom}, paramsId);
    for (const ScriptorHost::CLineGeometry& g : lines) block.AddLine(g);
    return block;
  }
  Corv::CArray<IRecognizerBlock*> Array() const {
    Corv::CArray<IRecognizerBlock*> array;
    for (const Corv::CPtr<ScriptorHost::CHostTextBlock>& b : blocks_) array.Add(b.get());
    return array;
  }
  ScriptorHost::CHostTextBlock& operator[](std::size_t i) { return *blocks_[i]; }
  std::size_t Size() const { return blocks_.size(); }

private:
  std::vector<Corv::CPtr<ScriptorHost::CHostTextBlock>> blocks_;
};

} // namespace Support
