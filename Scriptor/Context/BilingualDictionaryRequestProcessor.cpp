/*
 * Pairs each description of the first language with each of the second and gathers the answers to
 * all pairs in one result array. Initialize must run first, since an empty list on either side
 * leaves ProcessRequest without pairs and adds no results.
 */
#include "Scriptor/Context/BilingualDictionaryRequestProcessor.h"

#include <algorithm>

bool CBilingualDictionaryRequestProcessor::Initialize(const ITextLanguageItem& first, const ITextLanguageItem& second,
                                                      bool mode) {
  first_.clear();
  second_.clear();
  AppendDescriptions(first, true, first_);
  AppendDescriptions(second, true, second_);
  context_ = nullptr;
  mode_ = mode;
  return !first_.empty() && !second_.empty();
}

void CBilingualDictionaryRequestProcessor::ProcessRequest(const CDictionaryRequest& request, bool wide,
                                                          CDictionaryResultArray& results) {
  CDictionaryResultArray found;
  for (const auto& a : first_)
    for (const auto& b : second_) {
      CMorphologyDictionaryDescription* languages[] = {a.get(), b.get()};
      // Lists of 2 and 3 descriptions give 6 calls; weights 80 and 60 go out as 60.
      SendRequest(request, languages, 2, mode_ ? 2 : 0, wide, std::min(a->Weight(), b->Weight()), found);
      Append(found, results);
    }
}
