/*
 * Gathers the dictionary descriptions of the field's languages, then answers a request with one
 * engine call per dictionary, passing that dictionary's weight for the scores. Initialize must run
 * before ProcessRequest, which otherwise has no dictionaries to ask.
 */
#include "Scriptor/Context/MixedDictionaryRequestProcessor.h"

#include "inc/RecognizerCollection.h"

bool CMixedDictionaryRequestProcessor::Initialize(const ITextLanguage& textLanguage) {
  // Drops the dictionaries of an earlier field, so that initializing again does not accumulate
  // them.
  descriptions_.clear();
  IRecognizerCollection* languages = textLanguage.GetLanguages();
  const int count = languages ? languages->GetCount() : 0;
  for (int i = 0; i < count; ++i)
    if (auto* item = dynamic_cast<ITextLanguageItem*>(languages->GetItem(i))) AppendDescriptions(*item, false, descriptions_);
  context_ = nullptr;
  // A null or empty language list also ends here with false.
  return !descriptions_.empty();
}

void CMixedDictionaryRequestProcessor::ProcessRequest(const CDictionaryRequest& request, bool wide,
                                                      CDictionaryResultArray& results) {
  if (!wide) CORV_INTERNAL_ERROR(kMixedSource, 75);
  CDictionaryResultArray found;
  for (const auto& description : descriptions_) {
    CMorphologyDictionaryDescription* languages[] = {description.get()};
    SendRequest(request, languages, 1, 1, true, description->Weight(), found);
    Append(found, results);
  }
}
