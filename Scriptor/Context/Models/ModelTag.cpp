/*
 * Defines the tag objects that the header declares and maps a model's tags to a word type number
 * through an ordered table.
 */
#include "Scriptor/Context/Models/ModelTag.h"

#include "Scriptor/Context/Models/Model.h"

#define SCRIPTOR_DEFINE_MODEL_TAG(tag, name) constinit const CModelTag tag(name);
SCRIPTOR_MODEL_TAGS(SCRIPTOR_DEFINE_MODEL_TAG)
#undef SCRIPTOR_DEFINE_MODEL_TAG

int GetModelWordType(const CModel& model) {
  // The order matters for a model with several tags: a par-word model also carries WordModelTag,
  // and its earlier row gives 9 instead of 0.
  static const struct {
    const CModelTag* Tag;
    int Type;
  } kTypes[] = {
      {&ParWordModelTag, 9},      {&UnmodelWordTag, 9},          {&WordModelTag, 0},
      {&NumberModelTag, 4},       {&RegExpModelTag, 1},          {&DualLangWordModelTag, 2},
      {&InnerDigitsModelTag, 6},  {&LangDigitWordModelTag, 6},   {&MixedWithDigitsModelTag, 7},
      {&MixedUnmodelWordTag, 10}, {&PunctStringModelTag, 14},    {&EmergencyModelTag, 17},
  };
  for (const auto& entry : kTypes)
    if (model.HasTag(*entry.Tag)) return entry.Type;
  return -1;
}
