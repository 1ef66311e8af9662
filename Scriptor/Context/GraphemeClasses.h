// Grapheme classes: graphemes that the context treats as one shape (a stroke,
// an l, an I, a 1 ...) map to one class head; a grapheme that no class names
// is its own head.
#pragma once

#include "Shared/RecTools/GridSet.h"

class CGraphemeClasses {
public:
  // One class per grid string of the null-terminated list; the first
  // grapheme of a string heads its class. Internal errors: a string that does
  // not parse (GridStr line 61), an empty string (line 43), a grapheme in two
  // classes (line 47), an invalid grapheme (line 48).
  explicit CGraphemeClasses(const char* const* strings);

  // The head of the grapheme's class (0 stays 0; codes outside 0..2999 too).
  TGraphemeCode GetClass(TGraphemeCode grapheme) const {
    return static_cast<Corv::u16>(grapheme) < GraphemeCodesCount ? static_cast<TGraphemeCode>(heads_[grapheme]) : grapheme;
  }
  bool IsClassHead(TGraphemeCode grapheme) const { return classHeads_.Has(grapheme); }
  const CGridSet& ClassHeads() const { return classHeads_; }

  // Adds a class headed by a grapheme that is its own head (internal error
  // line 29) over the graphemes of the set; the set must hold no class head
  // (line 30) and no grapheme of another class (line 36).
  void AddClass(TGraphemeCode head, const CGridSet& members);

private:
  Corv::u16 heads_[GraphemeCodesCount] = {};
  CGridSet classHeads_;
};
