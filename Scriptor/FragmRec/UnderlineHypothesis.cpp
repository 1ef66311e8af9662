#include "Scriptor/FragmRec/UnderlineHypothesis.h"

#include "Scriptor/FragmRec/UNDERLIN.h"
#include "Scriptor/Scriptor/LineFactory.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include <algorithm>

CLineDescription AlternativeLineDescription(const CLineDescription& line, Corv::i32 x, Corv::i32 y,
                                            Corv::u8 wordFlags) {
  CLineDescription d = line;
  d.BaselineRow -= y;
  d.ZoneTop -= y;
  d.ZoneBottom -= y;
  d.OriginX += x;
  d.OriginY += y;
  d.Flags = static_cast<Corv::u8>((d.Flags & ~0x05u) | ((wordFlags & 0x1u) << 2));
  return d;
}

Corv::CPtr<CLine> CUnderlineHypothesis::MakeAlternativeLine(const CFragmentDescription& description) {
  const CLine& line = *description.Line;
  if (description.WordImage.IsNull()) return nullptr;
  // The base row in the rows of the word image, which start at the word's
  // y origin in the line image.
  const Corv::i32 base =
      std::clamp(line.GetBaselineRow() - description.OriginY, 0, description.WordImage.GetHeight());
  CUnderlineRemover remover(description.WordImage, line.Description().XHeight, base);
  if (!remover.CleanWholeImage()) return nullptr;
  changed_ = true;
  const auto* vectorLine = dynamic_cast<const CVectorLine*>(&line);
  const CLineWord* word = vectorLine != nullptr ? &vectorLine->GetWords()[description.WordIndex] : nullptr;
  const CLineDescription d = AlternativeLineDescription(line.Description(), description.OriginX,
                                                        description.OriginY, word != nullptr ? word->Flags : 0);
  // The word's width: from the edges of its word record (a word that is the
  // whole line has the whole line image).
  const Corv::i32 width = word != nullptr ? word->Right - word->Left : description.WordImage.GetWidth();
  clean_ = clean_ && remover.IsCleanUnderline(width, line.Description().XHeight);
  // The alternative line follows the punctuation rules of the word's line.
  CLineFieldContextScope context(vectorLine != nullptr ? vectorLine->GetFieldContext()
                                                       : CLineFieldContextScope::Current());
  return CreateLine(remover.GetImage(), d, line.LineFlags(), line.GetAlphabet(), line.GetSlant());
}
