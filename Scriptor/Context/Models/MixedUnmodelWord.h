// The mixed unmodel word: a word that mixes the letters of the field's
// languages of one alphabet, known only to the mixed dictionary request.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CMixedUnmodelWord : public CModel {
public:
  CMixedUnmodelWord(CContext* context, Corv::u32 alphabet);

  const CModelTag& ClassTag() const override { return MixedUnmodelWordTag; }
  // W(n) - 1.
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;

protected:
  // The letters of every item of the alphabet (basic Latin for a Latin
  // item) with "CARRY / - % & + : dg", and the digits when the field is
  // natural or has no language; fails without letters or without the mixed
  // request processor.
  bool Initialize() override;
};
