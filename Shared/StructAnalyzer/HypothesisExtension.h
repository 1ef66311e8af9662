// The payload a hypothesis of a derived analysis carries (the stroke analysis
// keeps the image object it found there); equal hypotheses are told apart by it.
#pragma once

class CHypothesisExtension {
public:
  virtual ~CHypothesisExtension() = default;
  // Whether both payloads stand for the same match; false in the base.
  virtual bool IsEqual(const CHypothesisExtension& other) const {
    (void)other;
    return false;
  }
};
