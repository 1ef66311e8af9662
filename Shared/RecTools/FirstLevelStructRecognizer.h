// How well each candidate grapheme of one character is matched by its
// structural descriptions: every admitted struct pattern of the grapheme
// runs under every writing variant allowed for the language, and the best
// result is returned. Results, and "no result", are cached per pattern id.
#pragma once

#include "Shared/RecTools/Calligraph/CalligraphAnalyzerContext.h"
#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PatternId.h"
#include "Shared/RecTools/StructRecognizer.h"

#include <memory>
#include <vector>

class CImageTools;
class CStructPattern;
class CStructPatternsSelection;

// The cache of one character's first-level results; it owns them.
class CFirstLevelStructResult {
public:
  // Not found unless the id's grapheme has an entry; found with the result
  // of that pattern, or found with null for an id that gave none.
  bool Find(const CPatternId& id, const CFirstLevelStructResultEntry*& result) const;
  // Takes result over (null records "no result"); the grapheme must be valid
  // (internal error "RecTools\GridSet" line 91).
  void Add(const CPatternId& id, std::unique_ptr<CFirstLevelStructResultEntry> result);
  // Keeps a result that is not cached (one replaced while nothing may be released).
  void Park(std::unique_ptr<CFirstLevelStructResultEntry> result) { parked_.push_back(std::move(result)); }

private:
  std::vector<std::unique_ptr<CFirstLevelStructResultEntry>> results_;
  std::vector<CPatternId> emptyIds_;
  CGridSet graphemes_;
  std::vector<std::unique_ptr<CFirstLevelStructResultEntry>> parked_;
};

class CFirstLevelStructRecognizer {
public:
  CFirstLevelStructRecognizer(const CStructPatternsSelection& patterns, CImageTools& tools, Corv::u16 language);
  CFirstLevelStructRecognizer(const CFirstLevelStructRecognizer&) = delete;
  CFirstLevelStructRecognizer& operator=(const CFirstLevelStructRecognizer&) = delete;
  // The cache goes before the context whose instances its results point into.
  ~CFirstLevelStructRecognizer();

  // Threshold 1.0 gives none at once. budget: bytes the search may add to the
  // current stack manager, -1 for none.
  const CFirstLevelStructResultEntry* Recognize(TGraphemeCode code, CQuality threshold, Corv::i32 budget);
  const CFirstLevelStructResultEntry* RecognizeGrapheme(TGraphemeCode code, Corv::i32 budget, CQuality threshold);
  const CFirstLevelStructResultEntry* RecognizePattern(const CStructPattern& pattern, Corv::i32 budget,
                                                       CQuality threshold);

  // Set by the owner: nothing made here is released one by one.
  void SetKeep(bool keep) { keep_ = keep; }
  CCalligraphAnalyzerContextWithVector& GetContext() { return *context_; }

private:
  const CStructPatternsSelection& patterns_;
  std::unique_ptr<CCalligraphAnalyzerContextWithVector> context_;
  Corv::u16 language_;
  std::unique_ptr<CFirstLevelStructResult> cache_;
  bool keep_ = false;
};
