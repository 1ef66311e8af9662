// The running text state: what the recognisers carry from fragment to
// fragment and line to line. Every hypothesis starts from a copy of its
// recogniser's state and ends with an updated copy; the chosen hypothesis'
// final state becomes the recogniser's state. Copies share the left-context
// translations table.
#pragma once

#include "Scriptor/Context/LeftContextTranslationsTable.h"

#include "corvel/Containers.h"
#include "corvel/Object.h"
#include "corvel/Rational.h"

class CTextRecognitionParams {
public:
  // Option fields: the text after the state starts a new word, the fragment
  // may end a word, the last word ends a sentence (two bits each).
  static constexpr Corv::u32 DEFAULT_OPTIONS = 0x15;

  // All counters 0, threshold -1, options 0x15 and a new translations table.
  CTextRecognitionParams();

  // round(confidence total / piece count), half away from zero; 55 without pieces.
  Corv::i32 AverageConfidence() const;

  // The state every line fragment starts from and hands back: line identity,
  // fragment count, baseline estimate, last confident end (-1 at the start of
  // a line), generated arcs, line flags.
  Corv::i32 CarriedState[6] = {};
  Corv::i32 LineIndex = 0;
  Corv::i32 WordsConsumed = 0;
  Corv::i32 WordCount = 0;
  Corv::i32 CharacterTotal = 0;
  Corv::i32 LongestWord = 0;
  Corv::i32 EmptyWords = 0;
  Corv::i32 GenerationTotal = 0;
  Corv::i32 ArcIndexTotal = 0;
  Corv::i32 StartVertexTotal = 0;
  Corv::i32 CleanWordRun = 0;
  Corv::i32 DictionaryRun = 0;
  Corv::i32 ConfidenceTotal = 0;
  Corv::i32 PieceCount = 0;
  Corv::i32 FragmentCounter = 0;
  // Languages met in the chosen words (16-bit ids).
  Corv::CFastArray<Corv::u16, 5> Languages;
  Corv::u16 CurrentLanguage = 0;
  Corv::i32 LanguageHold = 0;
  // The pitch memory of the text; -1 while undefined.
  Corv::rational Threshold = -1;
  Corv::CPtr<CLeftContextTranslationsTable> Translations;
  Corv::u32 Options = DEFAULT_OPTIONS;
};
