// Dictionary request processors: they send the words of a dictionary request
// to the morphology engine, one engine call per dictionary (or pair of
// dictionaries), and gather the matches as results scored with that
// dictionary's weight. A model owns at most one.
#pragma once

#include "Scriptor/Context/DictionaryResult.h"
#include "Scriptor/Context/MorphologyDictionaryDescription.h"

#include <vector>

using CMorphologyDictionaryDescriptions = std::vector<Corv::CPtr<CMorphologyDictionaryDescription>>;

class CDictionaryRequestProcessor {
public:
  static constexpr const char* kSource = "Context\\DictionaryRequestProcessor";

  virtual ~CDictionaryRequestProcessor() = default;
  virtual bool IsSimpleRequestAllowed() const { return true; }
  // Appends the results of every engine call (after what results held);
  // wide asks the engine's ProcessWide, else its Process.
  virtual void ProcessRequest(const CDictionaryRequest& request, bool wide, CDictionaryResultArray& results) = 0;

  // One engine call over the given dictionaries into results (emptied
  // first). A request without words, no dictionary or a negative weight is
  // the internal error line 42.
  static void SendRequest(const CDictionaryRequest& request, CMorphologyDictionaryDescription* const* languages,
                          int languageCount, Corv::u32 mode, bool wide, Corv::i32 weight,
                          CDictionaryResultArray& results);

protected:
  // Appends a description of every dictionary of the item that is not a
  // regular expression (only standard ones when standardOnly), each with the
  // item's kind-3 character set and its name.
  static void AppendDescriptions(const ITextLanguageItem& item, bool standardOnly,
                                 CMorphologyDictionaryDescriptions& descriptions);
  // Appends results to all.
  static void Append(const CDictionaryResultArray& results, CDictionaryResultArray& all);

  // Never set: kept for the engine's request record.
  Corv::CPtr<Corv::IObject> context_;
};
