/*
 * Records a fragment's index range and a copy of its line's values, refusing a non-positive
 * reference size.
 */
#include "Scriptor/FragmRec/ContextFragment.h"

#include "corvel/Exception.h"

CContextFragment::CContextFragment(Corv::i32 startIndex, Corv::i32 endIndex, const CContextFragmentLine& line)
    : startIndex_(startIndex), endIndex_(endIndex), line_(line) {
  if (line.ReferenceSize <= 0) CORV_INTERNAL_ERROR("FragmRec\\CONTFRAG", 189);
}
