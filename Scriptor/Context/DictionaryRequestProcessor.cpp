/*
 * Runs one engine call for a request and a set of dictionaries, with a callback that turns matches
 * into results. Helpers for derived processors collect the dictionary descriptions of a language
 * item and join result arrays.
 */
#include "Scriptor/Context/DictionaryRequestProcessor.h"

#include "Scriptor/Context/DictionaryRequestProcessorCallback.h"
#include "Shared/RecTools/WordaneMorphologyHolder.h"

#include "inc/RecognizerCollection.h"

void CDictionaryRequestProcessor::SendRequest(const CDictionaryRequest& request,
                                              CMorphologyDictionaryDescription* const* languages, int languageCount,
                                              Corv::u32 mode, bool wide, Corv::i32 weight,
                                              CDictionaryResultArray& results) {
  if (request.GetWordCount() < 1 || languageCount < 1 || weight < 0) CORV_INTERNAL_ERROR(kSource, 42);
  results.RemoveAll();
  // Must be made before the switch to the default manager below, because it remembers the current
  // manager and creates the results under it. It keeps references to the request and the results.
  Corv::CPtr<CDictionaryRequestProcessorCallback> callback(
      new CDictionaryRequestProcessorCallback(request, weight, results));
  // Holds a reference to each dictionary during the call. The record points into this vector's
  // buffer, so the vector must not grow or go away before the engine returns.
  std::vector<Corv::CPtr<Morphology::IRecRequestLanguage>> references(languages, languages + languageCount);
  Morphology::CRecognitionRequest record;
  record.languageCount = languageCount;
  record.languageCapacity = static_cast<Corv::i32>(references.capacity());
  record.languages = references.data();
  record.mode = mode;
  record.wordCount = request.GetWordCount();
  record.words = request.GetWords();
  Morphology::IRecognitionRequestProcessor* processor = CWordaneMorphologyHolder::GetRecRequestProcessor();
  // Declared last and so undone first: the caller's manager is back before the references and the
  // callback are released.
  Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
  if (wide) processor->ProcessWide(record, callback.get());
  else processor->Process(record, callback.get());
}

void CDictionaryRequestProcessor::AppendDescriptions(const ITextLanguageItem& item, bool standardOnly,
                                                     CMorphologyDictionaryDescriptions& descriptions) {
  const Corv::CUnicodeSet alphabet = item.GetCharacterSet(3);
  const Corv::CUnicodeString name = item.GetName();
  IRecognizerCollection* dictionaries = item.GetDictionaryDescriptions();
  const int count = dictionaries ? dictionaries->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    // Items that are not dictionary descriptions are skipped, and an item without a collection
    // adds nothing.
    auto* description = dynamic_cast<IDictionaryDescription*>(dictionaries->GetItem(i));
    if (!description) continue;
    const Corv::i32 kind = description->GetKind();
    // Kind 3 is dropped in either mode: of kinds 1, 2 and 3, the first two remain, or only 1 with
    // standardOnly.
    if (kind == 3 || (standardOnly && kind != 1)) continue;
    descriptions.emplace_back(new CMorphologyDictionaryDescription(*description, alphabet, name));
  }
}

// The two arrays must be different: the size is read again on each pass and would grow with every
// addition.
void CDictionaryRequestProcessor::Append(const CDictionaryResultArray& results, CDictionaryResultArray& all) {
  for (int i = 0; i < results.GetSize(); ++i) all.Add(results[i]);
}
