// An object named by a code reference: for an element, its name in the description.
#pragma once

#include "corvel/Archive.h"
#include "corvel/String.h"

class CCodeReferenceObject {
public:
  virtual ~CCodeReferenceObject() = default;
  virtual Corv::CUnicodeString GetCodeReference() const { return codeReference_; }
  virtual void Serialize(Corv::CArchive& archive) { archive.Serialize(codeReference_); }

  void SetCodeReference(const Corv::CUnicodeString& reference) { codeReference_ = reference; }

protected:
  Corv::CUnicodeString codeReference_;
};
