// The engine's callback of one engine call: every match becomes a result,
// made under the memory manager that was current when the callback was
// made (the engine itself runs under the default manager).
#pragma once

#include "Scriptor/Context/DictionaryResult.h"

#include "corvel/Memory.h"

class CDictionaryRequestProcessorCallback final : public Morphology::IRecognitionRequestCallback {
public:
  CDictionaryRequestProcessorCallback(const CDictionaryRequest& request, Corv::i32 weight,
                                      CDictionaryResultArray& results)
      : request_(request), weight_(weight), results_(results), manager_(Corv::CurrentManager()) {}

  void OnResult(const Morphology::CRecognitionResult& result) override {
    Corv::CMemoryManagerSwitcher toCaller(manager_);
    results_.Add(CDictionaryResult(request_, result, weight_));
  }

private:
  const CDictionaryRequest& request_;
  Corv::i32 weight_;
  CDictionaryResultArray& results_;
  Corv::IMemoryManager* manager_;
};
