// Grapheme strings: counted, copy-on-write sequences of grapheme codes,
// written as text of blank-separated grapheme names.
#pragma once

#include "Shared/RecTools/Graphemes.h"

class CGridStr {
public:
  CGridStr();
  // Parses the text; a text that does not parse raises the internal error
  // (source "RecTools\GridStr", line 61).
  explicit CGridStr(const char* text);
  CGridStr(const CGridStr& other);
  CGridStr& operator=(const CGridStr& other);
  ~CGridStr();

  int GetLength() const;
  TGraphemeCode operator[](int index) const;
  // The codes, followed by a zero code.
  const Corv::u16* GetCodes() const;
  // Room for n codes in an unshared body (line 108 for n < 0).
  Corv::u16* GetBuffer(int n);
  // Sets the length to n and writes the terminating zero.
  void ReleaseBuffer(int n);
  void Append(TGraphemeCode code);
  // Bytes available for codes in the body, the terminator included.
  int GetCapacity() const;
  bool operator==(const CGridStr& other) const;

  // The shared body (its layout is the unit's own).
  struct CBody;

private:
  void Release();
  CBody* body_;
};

// Parses text into string (emptied first). On a name that is not a valid
// grapheme: false, with the byte offsets of the bad token; the string keeps
// the codes before it. A null text raises the internal error (line 371).
bool ParseGraphemeString(const char* text, CGridStr& string, int& start, int& end);
