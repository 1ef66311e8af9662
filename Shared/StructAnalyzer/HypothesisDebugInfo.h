// Debug texts of hypotheses and generators: each construction takes the next
// number of a process-wide running count (one count for each kind).
#pragma once

#include "corvel/String.h"

// "ID = <n>\r\n".
class CHypothesisDebugInfo {
public:
  CHypothesisDebugInfo();
  const Corv::CUnicodeString& GetText() const { return text_; }

private:
  Corv::CUnicodeString text_;
};

// "GeneratorID = <n>\r\n".
class CHypothesisGeneratorDebugInfo {
public:
  CHypothesisGeneratorDebugInfo();
  const Corv::CUnicodeString& GetText() const { return text_; }

private:
  Corv::CUnicodeString text_;
};
