// The emergency model: the fallback of the emergency processors, which takes
// any variant as it is when no other processor found anything.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CEmergencyModel : public CModel {
public:
  // No language item.
  CEmergencyModel(CContext* context, Corv::u32 alphabet);

  const CModelTag& ClassTag() const override { return EmergencyModelTag; }
  Corv::i32 GetLengthWeight(Corv::i32) const override { return 0; }

protected:
  // Every letter in the body, "NewLine" after it; the field context's
  // default language. The base preparation does not run.
  bool Initialize() override;
};
