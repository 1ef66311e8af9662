// A dictionary request: each accepted word variant becomes one word whose
// positions are owned copies of its candidate strings, line breaks left out,
// in the form the morphology engine reads. The request also keeps where the
// line breaks were, so that results can put them back.
#pragma once

#include "morphology/EngineInterface.h"

#include "corvel/Containers.h"

class CContextVariant;

class CDictionaryRequest {
public:
  static constexpr const char* kSource = "Context\\DictionaryRequest";

  CDictionaryRequest() = default;
  CDictionaryRequest(const CDictionaryRequest&) = delete;
  CDictionaryRequest& operator=(const CDictionaryRequest&) = delete;
  ~CDictionaryRequest();

  // Adds the word of a variant's body, given as its candidate strings in
  // order: positions holding "NewLine" are left out; an empty candidate
  // string adds nothing and answers false; a body of line breaks only (or
  // none) is the internal error line 80.
  bool AddWord(const char16_t* const* body, int count, CContextVariant* variant);

  int GetWordCount() const { return words_.GetSize(); }
  // Null when there is no word.
  const Morphology::CRequestWord* GetWords() const { return words_.IsEmpty() ? nullptr : words_.Data(); }
  int GetVariantCount() const { return variants_.GetSize(); }
  // Outside 0 .. count - 1: the internal error line 82.
  CContextVariant* GetVariant(int i) const;
  // The body length of word i and whether its body position k held a line
  // break (i as for GetVariant).
  int GetBodyLength(int i) const;
  bool IsLineBreak(int i, int k) const;

private:
  struct CLayout {
    Corv::i32 bodyLength;
    Corv::i32 firstBreak; // index into breaks_
    Corv::i32 breakCount;
  };
  void CheckIndex(int i) const;

  Corv::CFastArray<Morphology::CRequestWord, 64> words_;
  Corv::CFastArray<CContextVariant*, 64> variants_;
  Corv::CFastArray<CLayout, 64> layouts_;
  Corv::CArray<Corv::i32> breaks_;
};
