// One recognition alternative on a path through a line's character graph:
// the arc (the image recogniser that read the piece), the grapheme, the
// alternative's index in the arc's result and a flag byte. An alternative
// whose flag byte is set stands on its own: its pointer names the recognition
// alternative itself instead of an arc.
#pragma once

#include "Scriptor/LineFrag/ImageRecognizer.h"

#include "corvel/Exception.h"

class CArcAlternative {
public:
  CArcAlternative() = default;
  // Alternative `index` of the arc's result (the grapheme is its code).
  CArcAlternative(const CImageRecognizer* arc, int index)
      : pointer_(arc), grapheme_(static_cast<Corv::u16>(arc->Result()[index].Code)),
        index_(static_cast<Corv::u8>(index)) {}
  // The same with another grapheme (a record that reads the arc otherwise).
  CArcAlternative(const CImageRecognizer* arc, TGraphemeCode grapheme, int index)
      : pointer_(arc), grapheme_(static_cast<Corv::u16>(grapheme)), index_(static_cast<Corv::u8>(index)) {}
  // An alternative of no arc.
  static CArcAlternative OfVariant(const CRecVariant* variant) {
    CArcAlternative a;
    a.pointer_ = variant;
    a.grapheme_ = static_cast<Corv::u16>(variant->Code);
    a.flag_ = 1;
    return a;
  }

  bool IsOrdinary() const { return flag_ == 0; }
  Corv::u8 Flag() const { return flag_; }
  TGraphemeCode Grapheme() const { return static_cast<TGraphemeCode>(grapheme_); }
  void SetGrapheme(TGraphemeCode grapheme) { grapheme_ = static_cast<Corv::u16>(grapheme); }
  int Index() const { return index_; }
  // The arc of an ordinary alternative (null otherwise).
  const CImageRecognizer* Arc() const {
    return flag_ == 0 ? static_cast<const CImageRecognizer*>(pointer_) : nullptr;
  }
  // The recognition alternative: entry Index () of the arc's result, or the
  // one this alternative names.
  const CRecVariant& Variant() const {
    if (flag_ != 0) return *static_cast<const CRecVariant*>(pointer_);
    return static_cast<const CImageRecognizer*>(pointer_)->Result()[index_];
  }
  // What tells the pieces of a variant apart: the arc, or the alternative of
  // no arc.
  const void* Source() const { return pointer_; }

private:
  const void* pointer_ = nullptr;
  Corv::u16 grapheme_ = 0;
  Corv::u8 index_ = 0;
  Corv::u8 flag_ = 0;
};

// Arc order (start and end ordinal, index at the start vertex), then the
// alternative index, then the grapheme; alternatives of no arc follow the
// ordinary ones. Negative, 0 or positive.
int CompareArcAlternatives(const CArcAlternative& a, const CArcAlternative& b);
