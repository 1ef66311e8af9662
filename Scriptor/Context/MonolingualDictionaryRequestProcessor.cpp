/*
 * Answers dictionary requests for one language by asking its dictionaries one after another and
 * gathering the results in one array. Initialize builds the description list that both other
 * methods walk, so it has to succeed before CreateMachine, which treats an empty list as an
 * internal error.
 */
#include "Scriptor/Context/MonolingualDictionaryRequestProcessor.h"

#include "Scriptor/Context/AlternationMachine.h"

bool CMonolingualDictionaryRequestProcessor::Initialize(const ITextLanguageItem& language, bool mode) {
  descriptions_.clear();
  AppendDescriptions(language, false, descriptions_);
  context_ = nullptr;
  mode_ = mode;
  return !descriptions_.empty();
}

void CMonolingualDictionaryRequestProcessor::ProcessRequest(const CDictionaryRequest& request, bool wide,
                                                            CDictionaryResultArray& results) {
  CDictionaryResultArray found;
  for (const auto& description : descriptions_) {
    // A one-element array keeps each call to a single dictionary, so that dictionary's own weight
    // goes with its results. The pointer is borrowed; descriptions_ stays the owner.
    CMorphologyDictionaryDescription* languages[] = {description.get()};
    SendRequest(request, languages, 1, mode_ ? 2 : 0, wide, description->Weight(), found);
    Append(found, results);
  }
}

Corv::CPtr<IMachine> CMonolingualDictionaryRequestProcessor::CreateMachine() const {
  if (descriptions_.empty()) CORV_INTERNAL_ERROR(kMachineSource, 81);
  // A single dictionary needs no alternation around it.
  if (descriptions_.size() == 1) return descriptions_[0]->CreateMachine();
  Corv::CPtr<CAlternationMachine> alternation(new CAlternationMachine());
  for (const auto& description : descriptions_) alternation->AddMachine(description->CreateMachine().get());
  return Corv::CPtr<IMachine>(alternation.get());
}
