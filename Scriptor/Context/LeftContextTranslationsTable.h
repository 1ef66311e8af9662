// The left-context translations of a field: which twin readings the writer
// has already shown. Once a grapheme has been recognised reliably, its
// look-alike may be read the same way. Every set of text-recognition
// parameters holds one (copies share it); its active set only grows.
#pragma once

#include "Scriptor/Context/TwinPairTable.h"

#include "corvel/Object.h"

class CContext;
class CGridAccentTable;
class CLetterAccentTable;

class CLeftContextTranslationsTable : public Corv::IObject {
public:
  CLeftContextTranslationsTable();

  // Activates the twins of a reliably recognised grapheme.
  void AddTwins(TGraphemeCode grapheme) { pairs_.AddTwins(active_, grapheme); }
  bool HasTwin(TGraphemeCode grapheme, char16_t c) const { return pairs_.HasTwin(active_, grapheme, c); }
  const CGridAccentTable& GridAccents() const { return gridAccents_; }
  const CLetterAccentTable& LetterAccents() const { return letterAccents_; }

private:
  const CTwinPairTable& pairs_;
  CTwinActiveSet active_;
  const CGridAccentTable& gridAccents_;
  const CLetterAccentTable& letterAccents_;
};

// A recognised piece is reliable for twins with a main quality of 50, or of
// 30 inside the body of a dictionary word.
bool IsReliableTwinQuality(int mainQuality, bool inDictionaryBody);

// Whether character c, read for grapheme g in the alphabet, is a twin
// reading the field has activated: g and c count through their accent
// bases; g must have single-character readings in the context's class map
// (refreshed for its language) and c' must be one of them.
bool IsTwinTranslation(const CLeftContextTranslationsTable& table, const CContext& context, char16_t c,
                       TGraphemeCode g, int alphabet);
