// Collecting twin readings from a recognised word: every piece the writer
// has shown reliably activates the twins of its grapheme in the field's
// left-context translations table.
#pragma once

#include "Scriptor/Context/GridMap.h"
#include "Scriptor/Context/LeftContextTranslationsTable.h"

#include "glyphbase/Glyphbase.h"

class CContextVariant;

// Position i (the first record of its arc) is a reliable piece: the only
// record of its arc; every candidate a reading of its grapheme in the class
// map; main quality at least 50, or 30 inside the body of a dictionary word.
bool IsReliablePiece(const CContextVariant& variant, int i, const CGridMap& classMap);

// Activates the twins of every reliable piece of the variant, read in the
// alphabet and language of its model (the class maps are refreshed for the
// language first). A null table is an internal error.
void CollectTwinGraphemes(CLeftContextTranslationsTable* table, const CContextVariant& variant, int alphabet,
                          Glyphbase::TLanguageId language);
