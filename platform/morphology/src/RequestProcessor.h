// The request processor of the engine: every reading of a request word (one
// candidate per position) that a dictionary of the request accepts becomes a
// result. The search goes depth first over the positions, pruned by the
// dictionary's prefixes, with at most 256 Hunspell checks per word.
#pragma once

#include "morphology/EngineInterface.h"

namespace Morphology {

class CRequestProcessor final : public IRecognitionRequestProcessor {
public:
  static constexpr int MAX_CHECKS_PER_WORD = 256;
  // Quality of a reading; each "UNKNOWN" read as a letter costs this much.
  static constexpr Corv::i32 WORD_QUALITY = 100;
  static constexpr Corv::i32 UNKNOWN_COST = 20;

  void Process(const CRecognitionRequest& request, IRecognitionRequestCallback* callback) override;
  void ProcessWide(const CRecognitionRequest& request, IRecognitionRequestCallback* callback) override;
  void CreateRecognitionRequest(Corv::CPtr<IRecognitionRequest>& request) override;

private:
  void Run(const CRecognitionRequest& request, IRecognitionRequestCallback* callback, bool wide);
};

} // namespace Morphology
