// The member map of a registry or a dynamic type: a multimap from {name,
// ordinal} to a member. Names compare and hash as the language's names do
// (Cyrillic case ignored, up to the first blank); an operator name compares by
// identity. The first member entered under a name gets ordinal 0, the next 1,
// so overloads of one name stay side by side. A name of several words is
// entered once under each word. The map does not own its members, and the
// names it is given must outlive it.
#pragma once

#include "Shared/UnSup/NameTable.h"
#include "corvel/Containers.h"

#include <cstdlib>
#include <unordered_map>

template <class TMember> class CNameMap {
public:
  explicit CNameMap(int buckets) { map_.reserve(static_cast<std::size_t>(buckets)); }

  // Enters member under every word of name; an operator or an empty name is
  // entered as it is.
  void Add(TNameRef name, TMember* member) {
    if (IsOperatorName(name) || !name || name[0] == 0) {
      Enter(name, member);
      return;
    }
    for (const char16_t* p = name; *p;) {
      while (*p == u' ') ++p;
      if (!*p) break;
      Enter(p, member);
      while (*p && *p != u' ') ++p;
    }
  }
  // The member under {name, ordinal}, or null.
  TMember* Find(TNameRef name, int ordinal) const {
    auto found = map_.find(CKey{name, ordinal});
    return found == map_.end() ? nullptr : found->second;
  }
  // Appends the members under name in ordinal order, up to the first missing
  // ordinal.
  void CollectAll(TNameRef name, Corv::CArray<TMember*>& found) const {
    for (int ordinal = 0;; ++ordinal) {
      TMember* member = Find(name, ordinal);
      if (!member) return;
      found.Add(member);
    }
  }

private:
  struct CKey {
    TNameRef name;
    int ordinal;
  };
  struct CKeyHash {
    std::size_t operator()(const CKey& key) const {
      return static_cast<std::size_t>(std::llabs(static_cast<long long>(HashName(key.name)) + key.ordinal));
    }
  };
  struct CKeyEqual {
    bool operator()(const CKey& a, const CKey& b) const {
      return a.ordinal == b.ordinal && CompareNames(a.name, b.name);
    }
  };

  void Enter(TNameRef name, TMember* member) {
    int ordinal = 0;
    while (map_.count(CKey{name, ordinal})) ++ordinal;
    map_.emplace(CKey{name, ordinal}, member);
  }

  std::unordered_map<CKey, TMember*, CKeyHash, CKeyEqual> map_;
};
