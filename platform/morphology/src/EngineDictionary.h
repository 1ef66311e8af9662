// The engine's dictionaries: standard ones on a Hunspell pair with a prefix
// index that prunes the search (Hunspell cannot list its words), and user
// ones on a trie of the host's word list. Both work on case-folded text.
#pragma once

#include "morphology/EngineInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Hunspell;
struct UConverter;

namespace Morphology {

// Folds one code unit (default case folding of the basic plane).
char16_t Fold(char16_t c);
std::u16string Fold(std::u16string_view text);

class CEngineDictionary : public IDictionary {
public:
  // Some word of the dictionary (with its affixes) may begin with the folded
  // text.
  virtual bool MayBegin(const std::u16string& folded) const = 0;
  // The folded word is a word of the dictionary; each Hunspell check takes
  // one from the budget, and an empty budget answers false.
  virtual bool Accepts(const std::u16string& folded, int& budget) const = 0;
  // The primary language (0 for user dictionaries).
  Corv::u16 Language() const { return language_; }
  const Corv::CUnicodeSet& Characters() const { return characters_; }

  void CreateMachine(Corv::CPtr<IMachine>& machine, Corv::i32 reserved, Corv::i32 kind) override;

protected:
  Corv::u16 language_ = 0;
  Corv::CUnicodeSet characters_;
};

// Sorted folded strings with prefix queries.
class CSortedStrings {
public:
  void Add(std::u16string text) { items_.push_back(std::move(text)); }
  void Finish();
  bool HasPrefix(std::u16string_view prefix) const;
  bool Empty() const { return items_.empty(); }

private:
  std::vector<std::u16string> items_;
};

class CHunspellDictionary final : public CEngineDictionary {
public:
  // An empty dictionary of a language (the fallback of a missing pair).
  explicit CHunspellDictionary(Corv::u16 language);
  // Loads the pair; an unreadable or malformed pair raises ERR_FILE_READ or
  // ERR_BAD_ARGUMENT naming the file.
  CHunspellDictionary(Corv::u16 language, const std::string& affPath, const std::string& dicPath);
  ~CHunspellDictionary() override;

  bool MayBegin(const std::u16string& folded) const override;
  bool Accepts(const std::u16string& folded, int& budget) const override;

private:
  bool Spell(const std::u16string& word) const;
  void ReadIndex(const std::string& affPath, const std::string& dicPath);
  std::u16string Decode(const std::string& bytes) const;

  std::unique_ptr<Hunspell> hunspell_;
  UConverter* converter_ = nullptr; // null: UTF-8
  CSortedStrings stems_, prefixes_, suffixes_;
};

class CUserDictionary final : public CEngineDictionary {
public:
  CUserDictionary(const Corv::CUnicodeString* words, int count);

  bool MayBegin(const std::u16string& folded) const override { return Find(folded) >= 0; }
  bool Accepts(const std::u16string& folded, int&) const override {
    const int node = Find(folded);
    return node >= 0 && nodes_[static_cast<std::size_t>(node)].word;
  }

private:
  struct CNode {
    std::vector<std::pair<char16_t, int>> children;
    bool word = false;
  };
  int Find(const std::u16string& folded) const;

  std::vector<CNode> nodes_;
};

} // namespace Morphology
