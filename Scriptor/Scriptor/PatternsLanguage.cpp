/*
 * Picks the pattern language by looking for the selected parameters' language among the writing
 * styles, with the first style as fallback.
 */
#include "Scriptor/Scriptor/PatternsLanguage.h"

#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerPatternsManager.h"
#include "Shared/RecTools/GraphemeStyles.h"

#include "corvel/Exception.h"

namespace {
constexpr const char* kSource = "Scriptor/PatternsLanguage";
}

Corv::u16 GetCurrentPatternsLanguage() {
  CHandPrintedRecognizerSession* session = CHandPrintedRecognizerSession::Get();
  CRecognizerPatternsManager* manager = GetRecognizerPatternsManager();
  if (session == nullptr || manager == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  const CWritingStyleList* styles = manager->GetWritingStyles();
  if (styles == nullptr || styles->GetCount() == 0) return 0;
  // An id of 0 means nothing is selected, and the pool is not asked.
  if (session->CurrentParamsId() > 0) {
    const Corv::u16 language = session->Pool().GetContext(session->CurrentParamsId()).Language();
    for (Corv::i32 i = 0; i < styles->GetCount(); ++i)
      if ((*styles)[i].LanguageId == language) return language;
  }
  // Reached without a selection or without a match; the list is known not to be empty, so entry 0
  // exists.
  return (*styles)[0].LanguageId;
}
