// The kind tags of the language models: one static tag per model class,
// whose address is its identity. A model holds the tag of its base class
// (when that is a model class of its own) and its own; HasTag asks whether a
// model is of a class or derived from it.
#pragma once

// The fifteen tags, in the order the module lists them.
#define SCRIPTOR_MODEL_TAGS(X)                                                                           \
  X(EmergencyModelTag, "emergency")                                                                      \
  X(MixedWithDigitsModelTag, "mixed-with-digits")                                                        \
  X(InnerDigitsModelTag, "inner-digits")                                                                 \
  X(LangDigitWordModelTag, "lang-digit")                                                                 \
  X(MixedWordModelTag, "mixed-word")                                                                     \
  X(DualLangWordModelTag, "dual-lang")                                                                   \
  X(MixedUnmodelWordTag, "mixed-unmodel")                                                                \
  X(NumberModelTag, "number")                                                                            \
  X(ParWordModelTag, "par-word")                                                                         \
  X(PunctStringModelTag, "punct-string")                                                                 \
  X(RegExpModelTag, "regexp")                                                                            \
  X(UnmodelWordTag, "unmodel")                                                                           \
  X(EnglishWordModelTag, "English")                                                                      \
  X(RomanicWordModelTag, "Romanic")                                                                      \
  X(WordModelTag, "word")

// A tag names one model class; a model tells its class by the tag it
// returns from its ClassTag, so a tag doubles as the class id.
class CModelTag {
public:
  explicit constexpr CModelTag(const char* name) : name_(name) {}
  CModelTag(const CModelTag&) = delete;
  CModelTag& operator=(const CModelTag&) = delete;

  const char* Name() const { return name_; }

private:
  const char* name_;
};

#define SCRIPTOR_DECLARE_MODEL_TAG(tag, name) extern const CModelTag tag;
SCRIPTOR_MODEL_TAGS(SCRIPTOR_DECLARE_MODEL_TAG)
#undef SCRIPTOR_DECLARE_MODEL_TAG

// The word type the result writer reports for a model with these tags,
// tested in the writer's order; -1 when no tag gives one.
class CModel;
int GetModelWordType(const CModel& model);
