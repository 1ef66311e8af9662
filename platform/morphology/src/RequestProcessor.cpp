// The search of one request word:
//
//   CWalk::Visit   one position: each distinct candidate (and, when wide,
//                  every letter of the language for "UNKNOWN") that keeps the
//                  folded run a possible beginning of a word
//   CWalk::Joint   mode 2: a digit or joining mark closes the letter run,
//                  which must be a word, and is marked by a span
//   CWalk::Finish  the last run: a word (quality 100), a cached word (its
//                  cached quality) or a word only with "." after it (kind 3)
#include "RequestProcessor.h"

#include "EngineCore.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

#include <unicode/uchar.h>

#include <vector>

namespace Morphology {

namespace {

class CRecognitionRequestObject final : public IRecognitionRequest {
public:
  // The object keeps no words itself: they go to the shared engine core, so they outlast the
  // request object and are found by later walks.
  void AddWord(const Corv::CUnicodeString& text, Corv::i32 quality, Corv::u16 languageId) override {
    CEngineCore::Instance().AddWord(text, quality, languageId);
  }
};

bool IsJoint(char16_t c) {
  return u_isdigit(c) || c == u'-' || c == u'/' || c == u'\\' || c == u'\u2010' || c == u'\u2013' ||
         c == u'\u2014';
}

// Depth-first search with backtracking for one word and one dictionary. All levels of the
// recursion share reading_, run_, spans_ and unknowns_, so each step must undo its change before
// it returns, or the next candidate starts from a wrong state. budget_ alone is never restored,
// which is how it bounds the whole walk.
class CWalk {
public:
  CWalk(const CRequestWord& word, int wordIndex, const CEngineDictionary& dictionary, const Corv::CUnicodeSet* alphabet,
        bool wide, bool runs, IRecognitionRequestCallback* callback)
      : word_(word), wordIndex_(wordIndex), dictionary_(dictionary), alphabet_(alphabet), wide_(wide), runs_(runs),
        callback_(callback), unknown_(Unicode::GetSymbol("UNKNOWN")) {}

  void Run() { Visit(0); }

private:
  void Visit(int k) {
    // Once the budget is spent the whole recursion unwinds. The test comes before Finish, so a
    // reading completed after that is not reported; results already delivered stand.
    if (budget_ <= 0) return;
    if (k == word_.positionCount) {
      Finish();
      return;
    }
    const char16_t* candidates = word_.positions[k];
    if (!candidates) return;
    std::u16string seen;
    for (const char16_t* c = candidates; *c != 0 && budget_ > 0; ++c) {
      // In a narrow request the symbol gets no special treatment and goes to Try like any other
      // candidate.
      if (wide_ && *c == unknown_) {
        if (!alphabet_) continue;
        std::u16string letters;
        for (char16_t letter : *alphabet_) {
          // Letters are compared folded, so an alphabet with both "a" and "A" costs one attempt,
          // made in lower case.
          if (!u_isalpha(letter) || letters.find(Fold(letter)) != std::u16string::npos) continue;
          letters += Fold(letter);
          ++unknowns_;
          Try(k, static_cast<char16_t>(u_tolower(letter)));
          --unknowns_;
          if (budget_ <= 0) break;
        }
        continue;
      }
      // Only exact repeats are skipped, since they would report the same reading twice; "H" and
      // "h" are both tried and give readings that differ in case.
      if (seen.find(*c) != std::u16string::npos) continue;
      seen += *c;
      Try(k, *c);
    }
  }

  void Try(int k, char16_t c) {
    if (runs_ && IsJoint(c)) {
      // An empty run passes unchecked, so a reading may begin with a joint or hold several in a
      // row.
      if (!run_.empty() && !IsWord(run_)) return;
      const std::u16string saved = run_;
      run_.clear();
      // Each position adds exactly one code unit to reading_, so k is also the offset of the joint
      // in the reading.
      spans_.push_back({1, k, 1});
      reading_ += c;
      Visit(k + 1);
      reading_.pop_back();
      spans_.pop_back();
      // The other candidates of this position extend the letters before the joint, so the cleared
      // run has to come back.
      run_ = saved;
      return;
    }
    run_ += Fold(c);
    // The cache is asked too, or cached words that the dictionary lacks would be pruned before
    // Finish could look them up.
    if (dictionary_.MayBegin(run_) || CEngineCore::Instance().CacheMayBegin(dictionary_.Language(), run_)) {
      reading_ += c;
      Visit(k + 1);
      reading_.pop_back();
    }
    run_.pop_back();
  }

  bool IsWord(const std::u16string& run) { return dictionary_.Accepts(run, budget_) || Cached(run) > 0; }
  Corv::i32 Cached(const std::u16string& run) const {
    return CEngineCore::Instance().CachedQuality(dictionary_.Language(), run);
  }

  void Finish() {
    // A reading that ends in a joint has no last run and is dropped.
    if (run_.empty()) return;
    Corv::u32 kind = 0;
    Corv::i32 quality = 0;
    // A dictionary word gets full quality even when it is also cached at a lower one. The form
    // with a period comes last, as it may take a second check.
    if (dictionary_.Accepts(run_, budget_)) quality = CRequestProcessor::WORD_QUALITY;
    else if (const Corv::i32 cached = Cached(run_); cached > 0) quality = cached;
    else if (const std::u16string dotted = run_ + u"."; dictionary_.MayBegin(dotted) && dictionary_.Accepts(dotted, budget_)) {
      quality = CRequestProcessor::WORD_QUALITY;
      kind = 3;
    } else {
      return;
    }
    quality -= CRequestProcessor::UNKNOWN_COST * unknowns_;
    // Four unknowns leave 100 - 80 = 20; a fifth brings the quality to 0 and the reading is
    // dropped.
    if (quality <= 0) return;
    const Corv::CUnicodeString text(reading_);
    CRecognitionResult result;
    result.quality = quality;
    result.wordIndex = wordIndex_;
    result.kind = kind;
    // The spans and the text belong to this walk and this call, so a callback that keeps them must
    // copy them.
    result.spans = spans_.empty() ? nullptr : spans_.data();
    result.spanCount = static_cast<Corv::i32>(spans_.size());
    result.word = &text;
    result.flags = 2;
    result.category = unknowns_ > 0 ? 1 : 0;
    callback_->OnResult(result);
  }

  const CRequestWord& word_;
  int wordIndex_;
  const CEngineDictionary& dictionary_;
  const Corv::CUnicodeSet* alphabet_;
  bool wide_, runs_;
  IRecognitionRequestCallback* callback_;
  char16_t unknown_;
  int budget_ = CRequestProcessor::MAX_CHECKS_PER_WORD;
  int unknowns_ = 0;
  std::u16string reading_, run_;
  std::vector<CResultSpan> spans_;
};

} // namespace

void CRequestProcessor::Process(const CRecognitionRequest& request, IRecognitionRequestCallback* callback) {
  Run(request, callback, false);
}

void CRequestProcessor::ProcessWide(const CRecognitionRequest& request, IRecognitionRequestCallback* callback) {
  Run(request, callback, true);
}

void CRequestProcessor::CreateRecognitionRequest(Corv::CPtr<IRecognitionRequest>& request) {
  request = Corv::CPtr<IRecognitionRequest>(new CRecognitionRequestObject());
}

void CRequestProcessor::Run(const CRecognitionRequest& request, IRecognitionRequestCallback* callback, bool wide) {
  if (!callback || request.languageCount < 0 || request.wordCount < 0 ||
      (request.languageCount > 0 && !request.languages) || (request.wordCount > 0 && !request.words) ||
      request.mode > 2)
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"recognition request");
  for (int l = 0; l < request.languageCount; ++l) {
    IRecRequestLanguage* language = request.languages[l].get();
    auto* dictionary = language ? dynamic_cast<CEngineDictionary*>(language->GetDictionary()) : nullptr;
    // This is found only when the loop reaches the language, so results of earlier languages may
    // already have been delivered.
    if (!dictionary) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"request language without an engine dictionary");
    for (int w = 0; w < request.wordCount; ++w) {
      const CRequestWord& word = request.words[w];
      if (word.positionCount <= 0 || !word.positions) continue;
      // A new walk for each pair of word and dictionary gives each pair its own budget. Modes 0
      // and 1 run alike.
      CWalk(word, w, *dictionary, language->GetAlphabet(), wide, request.mode == 2, callback).Run();
    }
  }
}

} // namespace Morphology
