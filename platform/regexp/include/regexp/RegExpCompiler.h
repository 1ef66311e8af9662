// The regular-expression compiler, reached by name ("RegExpCompiler", made by
// the sibling module RegExp.dll) through the framework. It turns an expression
// into a machine that steps over word positions like the module's own.
//
// Syntax: literals; escapes (\n \t \r \uXXXX \d \D \w \W \s \S \p{..} \P{..},
// any other escaped character stands for itself); "." (any one character);
// classes in ICU set syntax ([a-z], [а-яё], [\p{Lu}], [^0-9]); groups (...);
// alternation |; repetition * + ? {m} {m,} {m,n}. The whole word must match.
#pragma once

#include "morphology/MachineInterface.h"

#include "corvel/Object.h"
#include "corvel/String.h"

#define REGEXP_API __attribute__((visibility("default")))

inline constexpr const char* REGEXP_COMPILER_CLASS = "RegExpCompiler";

class REGEXP_API IRegExpCompiler : public virtual Corv::IObject {
public:
  // Option bit 0: the candidate "UNKNOWN" matches any one character.
  static constexpr Corv::u32 OPTION_UNKNOWN_MATCHES_ANY = 1;
  // Limits on what a host may hand in.
  static constexpr int MAX_TEXT_LENGTH = 1000;
  static constexpr int MAX_NESTING = 100;
  static constexpr int MAX_STATES = 10000;

  // Compiles text into machine. sets is null or an array of three sets; the
  // first, when given, is the alphabet that "." and negated classes read
  // within (the other two are not read). A bad expression leaves machine
  // null, and GetErrorText then gives the reason.
  virtual void Compile(Corv::CPtr<IMachine>& machine, const Corv::CUnicodeString& text,
                       const Corv::CUnicodeSet* sets, Corv::u32 options) = 0;
  // The reason the last compilation failed (empty after a success).
  virtual Corv::CUnicodeString GetErrorText() const = 0;
};
