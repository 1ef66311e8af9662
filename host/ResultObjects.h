// The host's result objects, created by name by the module:
// "RecognizerTextLine", "RecognizerTextWord", "RecognizerTextWordVariant",
// "CharacterRecognitionVariants", and the image library's "Image.Region".
#pragma once

#include "host/HostTextBlock.h"

#include "inc/RecognizerResults.h"

#include <vector>

namespace ScriptorHost {

// Alternatives for one recognised character, kept in the order given by the insert positions.
// Indexes are checked on every access, and GetItem returns a copy, so changing it leaves the list
// as it was.
class CHostCharacterVariants : public ICharacterRecognitionVariants {
public:
  Corv::i32 GetCount() const override { return static_cast<Corv::i32>(items_.size()); }
  CCharacterAlternative GetItem(Corv::i32 index) const override;
  void Insert(Corv::i32 index, const CCharacterAlternative& item) override;
  void Remove(Corv::i32 index) override;

private:
  std::vector<CCharacterAlternative> items_;
};

class CHostCharacters : public IRecognizerCharacters {
public:
  Corv::i32 GetCount() const override { return static_cast<Corv::i32>(items_.size()); }
  CCharacterResult GetItem(Corv::i32 index) const override;
  void Insert(Corv::i32 index, const CCharacterResult& item) override;
  // Replaces an item, or appends when index equals the count.
  void Set(Corv::i32 index, const CCharacterResult& item) override;

private:
  std::vector<CCharacterResult> items_;
};

class CHostWordVariant : public IRecognizerTextWordVariant {
public:
  CHostWordVariant() : characters_(new CHostCharacters) {}
  Corv::u32 GetFlags() const override { return flags_; }
  // Changes only the bits named in mask. With flags 0101, mask 0011 and value 1110, the kept part
  // is 0100 and the new part 0010, giving 0110. A zero mask changes nothing.
  void SetFlags(Corv::u32 mask, Corv::u32 value) override { flags_ = (flags_ & ~mask) | (value & mask); }
  // The pointer stays owned by characters_, so the list is filled in place and what is written
  // shows up in Characters().
  IRecognizerCharacters* GetCharacters() override { return characters_.get(); }
  void SetRationals(const Corv::rational& first, const Corv::rational& second) override {
    first_ = first;
    second_ = second;
  }
  void SetPosition(Corv::i32 position) override { position_ = position; }
  void SetValues(Corv::i32 first, Corv::i32 second, Corv::i32 third) override {
    values_[0] = first;
    values_[1] = second;
    values_[2] = third;
  }
  void SetText(const Corv::CUnicodeString& text) override { text_ = text; }
  void SetLength(Corv::i32 length) override { length_ = length; }
  void SetWordType(Corv::i32 type) override { wordType_ = type; }

  const Corv::CUnicodeString& Text() const { return text_; }
  const CHostCharacters& Characters() const { return *characters_; }

private:
  // Set by the constructor, so Characters() can dereference it without a test.
  Corv::CPtr<CHostCharacters> characters_;
  Corv::u32 flags_ = 0;
  Corv::rational first_, second_;
  Corv::i32 position_ = 0;
  Corv::i32 values_[3] = {};
  Corv::CUnicodeString text_;
  Corv::i32 length_ = 0;
  Corv::i32 wordType_ = 0;
};

// Holds the readings of one word. Their order matters, because ReportBlock takes the first as the
// text of the word.
class CHostWord : public IRecognizerTextWord {
public:
  CHostWord() : variants_(new CHostCollection) {}
  IRecognizerCollection* GetVariants() override { return variants_.get(); }
  const CHostCollection& Variants() const { return *variants_; }

private:
  Corv::CPtr<CHostCollection> variants_;
};

// Holds the words of one line in reading order for the report, which joins them by index.
class CHostResultLine : public IRecognizerTextLine {
public:
  CHostResultLine() : words_(new CHostCollection) {}
  IRecognizerCollection* GetWords() override { return words_.get(); }
  const CHostCollection& Words() const { return *words_; }

private:
  Corv::CPtr<CHostCollection> words_;
};

// Registers the creatable result classes and "Image.Region" (counted:
// nested calls are fine).
void RegisterHostResultObjects();
// Must be called once for each RegisterHostResultObjects; the names go away with the last call,
// and a call with nothing registered does nothing.
void UnregisterHostResultObjects();

// The result of a block as text: the first variant of every word, words
// joined by a space, lines by a line break.
struct CCharacterReport {
  Corv::CUnicodeString Text;
  Corv::i32 Confidence = 0;
  // Empty when the character came without alternatives.
  std::vector<CCharacterAlternative> Alternatives;
};
struct CBlockReport {
  // Stays -1 until ReportBlock copies the status of the block.
  Corv::i32 Status = -1;
  Corv::CUnicodeString Text;
  // One flat list over all words and lines, without entries for the spaces and line breaks in
  // Text. Words "AB" and "C" give the text "AB C" but three entries, so an index into one does not
  // fit the other.
  std::vector<CCharacterReport> Characters;
};
CBlockReport ReportBlock(const CHostBlockResult& result);

} // namespace ScriptorHost
