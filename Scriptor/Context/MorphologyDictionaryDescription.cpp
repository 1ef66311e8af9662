/*
 * Turns a host dictionary description into an open engine dictionary plus the name, alphabet and
 * weight that go with it. The constructor picks the standard or user path by kind; each path opens
 * dictionary_ and then extends the caller's name with its origin. CreateMachine later derives a
 * machine from that open dictionary.
 */
#include "Scriptor/Context/MorphologyDictionaryDescription.h"

#include "Shared/RecTools/WordaneMorphologyHolder.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

CMorphologyDictionaryDescription::CMorphologyDictionaryDescription(const IDictionaryDescription& description,
                                                                   const Corv::CUnicodeSet& alphabet,
                                                                   const Corv::CUnicodeString& name)
    : alphabet_(alphabet), name_(name) {
  weight_ = description.GetWeight();
  if (weight_ < 0) CORV_INTERNAL_ERROR(kSource, 27);
  switch (description.GetKind()) {
  case 1: {
    // The kind number and the object's interface must agree; a kind 1 object without the standard
    // interface stops here.
    auto* standard = dynamic_cast<const IStandardDictionaryDescription*>(&description);
    if (!standard) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 112);
    SetStandardDictionary(standard->GetLanguageId());
    break;
  }
  case 2: {
    auto* user = dynamic_cast<const IUserDictionaryDescription*>(&description);
    if (!user) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 112);
    SetUserDictionary(user->GetName());
    break;
  }
  default:
    CORV_INTERNAL_ERROR(kSource, 39);
  }
}

void CMorphologyDictionaryDescription::SetStandardDictionary(Corv::u16 languageId) {
  if (!Languages::IsValidId(languageId)) CORV_INTERNAL_ERROR(kSource, 65);
  CWordaneMorphologyHolder::CreateDictionary(languageId, dictionary_);
  // The name grows from the caller's prefix: "Prohibiting" becomes "Prohibiting/Standard/" and
  // then the language name.
  name_ += u"/Standard/";
  name_ += Languages::GetNameW(languageId);
}

void CMorphologyDictionaryDescription::SetUserDictionary(const Corv::CUnicodeString& name) {
  if (name.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 76);
  {
    // The default memory manager is in force only inside this block, while the engine opens the
    // dictionary; name_ is extended after the caller's manager is back.
    Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
    CWordaneMorphologyHolder::GetEngine()->OpenUserDictionary(dictionary_, 0, {}, {}, name);
  }
  name_ += u"/User/";
  name_ += name;
}

Corv::CPtr<IMachine> CMorphologyDictionaryDescription::CreateMachine() const {
  if (!dictionary_) CORV_INTERNAL_ERROR(kSource, 95);
  Corv::CPtr<IMachine> machine;
  Corv::CMemoryManagerSwitcher toDefault(Corv::DefaultManager());
  dictionary_->CreateMachine(machine, 0, 2);
  return machine;
}
