/*
 * Matches a character against the structural patterns of a grapheme on demand and remembers the
 * outcomes. A request goes from the grapheme to its admitted patterns, and from a pattern to its
 * writing variants; the best quality wins at both levels. The pointers handed out belong to the
 * cache, so they last as long as the recognizer. One analyzer context is shared by the matches and
 * gets the style of the variant before each run.
 */
#include "Shared/RecTools/FirstLevelStructRecognizer.h"

#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "corvel/Memory.h"

bool CFirstLevelStructResult::Find(const CPatternId& id, const CFirstLevelStructResultEntry*& result) const {
  result = nullptr;
  if (!graphemes_.Has(id.Code)) return false;
  for (const auto& r : results_)
    if (r->Pattern->Id == id) {
      result = r.get();
      return true;
    }
  for (const CPatternId& empty : emptyIds_)
    if (empty == id) return true;
  return false;
}

// Nothing here looks for an existing entry, so the caller asks Find first. Entries are held by
// pointer, so addresses already handed out survive growth of the vector.
void CFirstLevelStructResult::Add(const CPatternId& id, std::unique_ptr<CFirstLevelStructResultEntry> result) {
  graphemes_.Include(id.Code);
  if (result)
    results_.push_back(std::move(result));
  else
    emptyIds_.push_back(id);
}

CFirstLevelStructRecognizer::CFirstLevelStructRecognizer(const CStructPatternsSelection& patterns, CImageTools& tools,
                                                         Corv::u16 language)
    : patterns_(patterns),
      context_(std::make_unique<CCalligraphAnalyzerContextWithVector>(tools)),
      language_(language),
      cache_(std::make_unique<CFirstLevelStructResult>()) {}

CFirstLevelStructRecognizer::~CFirstLevelStructRecognizer() {
  cache_.reset();
  context_.reset();
}

// Mind the order of the arguments: threshold comes before budget here, but after it in the two
// methods below.
const CFirstLevelStructResultEntry* CFirstLevelStructRecognizer::Recognize(TGraphemeCode code, CQuality threshold,
                                                                           Corv::i32 budget) {
  if (threshold == BEST_QUALITY) return nullptr;
  return RecognizeGrapheme(code, budget, threshold);
}

const CFirstLevelStructResultEntry* CFirstLevelStructRecognizer::RecognizeGrapheme(TGraphemeCode code,
                                                                                   Corv::i32 budget,
                                                                                   CQuality threshold) {
  const CStructCode& structCode = patterns_.GetStructPatternSet().GetStructCode();
  Corv::i32 first = 0;
  Corv::i32 end = 0;
  structCode.GetPatternRange(code, first, end);
  const CFirstLevelStructResultEntry* best = nullptr;
  for (Corv::i32 i = first; i < end; ++i) {
    const CStructPattern& pattern = structCode.GetPattern(i);
    if (!patterns_.GetPatternList().HasPattern(pattern.Id)) continue;
    const CFirstLevelStructResultEntry* r = RecognizePattern(pattern, budget, threshold);
    // The strict comparison keeps the earlier pattern when qualities are equal.
    if (r && (!best || r->Hypothesis->GetQuality() > best->Hypothesis->GetQuality())) best = r;
  }
  return best;
}

const CFirstLevelStructResultEntry* CFirstLevelStructRecognizer::RecognizePattern(const CStructPattern& pattern,
                                                                                  Corv::i32 budget,
                                                                                  CQuality threshold) {
  const CFirstLevelStructResultEntry* cached = nullptr;
  // The key is the pattern id alone, so a later call with another threshold or budget gets the
  // first answer.
  if (cache_->Find(pattern.Id, cached)) return cached;
  // The flag comes from the file: a flagged pattern is skipped like one without root.
  if (!pattern.Description.GetRootElement() || pattern.Flag) return nullptr;

  const CGraphemeStylesHolder& styles = patterns_.GetStructPatternSet().GetStructCode().GetStyles();
  const TGraphemeCode code = pattern.Id.Code;
  const Corv::i32 languageVariant = styles.FindVariantForLanguage(code, language_);
  context_->SetStyleInfo(styles.GetStyle(CPatternId(code, static_cast<Corv::u16>(languageVariant))).StyleInfo);
  if (auto* stack = dynamic_cast<Corv::CStackManager*>(Corv::CurrentManager())) {
    // The limit is an absolute level: 10000 bytes in use and a budget of 4096 give 14096. Negative
    // budgets other than -1 count as 0.
    if (budget == -1)
      context_->ClearByteLimit();
    else
      context_->SetByteLimit(stack, stack->BytesInUse() + static_cast<std::size_t>(budget < 0 ? 0 : budget));
  }

  std::unique_ptr<CFirstLevelStructResultEntry> best;
  const Corv::i32 variants = styles.GetVariantCount(code);
  for (Corv::i32 s = 0; s < variants; ++s) {
    const CGraphemeStyle& style = styles.GetStyle(CPatternId(code, static_cast<Corv::u16>(s)));
    if (language_ != 0 && !style.Languages.Has(language_)) continue;
    context_->SetStyleInfo(style.StyleInfo);
    std::unique_ptr<CFirstLevelStructResultEntry> r = CStructRecognizer(pattern, *context_, keep_).Recognize(threshold);
    if (!r) continue;
    r->Style = static_cast<Corv::u16>(s);
    // After the swap r holds the loser: with quality 0.6 followed by 0.8, best is 0.8 and r is
    // 0.6. On the first result r becomes null.
    if (!best || r->Hypothesis->GetQuality() > best->Hypothesis->GetQuality()) std::swap(best, r);
    // Without keep_ the loser is freed here when r goes out of scope.
    if (r && keep_) cache_->Park(std::move(r));
  }
  // The address is taken before the move, which leaves best null. A null result is cached too and
  // spares repeating a failed search.
  const CFirstLevelStructResultEntry* result = best.get();
  cache_->Add(pattern.Id, std::move(best));
  return result;
}
