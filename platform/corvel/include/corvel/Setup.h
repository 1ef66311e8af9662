// Cached settings. Each setting is a static object with a section, a key and
// a default; it is read once on first use and cached under the settings lock.
// The settings live in a file that the host names (and the host may set
// single settings over it):
//   [Scribal\Control]
//   ForcePatternsReload=1
#pragma once

#include "corvel/String.h"

#include <atomic>

namespace Corv {

enum class SetupType { Bool, Int, Double, Text };

class CORV_API CSetupBase {
public:
  constexpr CSetupBase(const char* section, const char* key, SetupType type)
      : section_(section), key_(key), type_(type) {}
  const char* Section() const { return section_; }
  const char* Key() const { return key_; }
  SetupType Type() const { return type_; }

protected:
  // The stored text of the setting; false when it is not set.
  bool Lookup(CString& text) const;
  // Parses a stored text; false when it does not parse (the default is kept).
  static bool Parse(const CString& text, bool& value);
  static bool Parse(const CString& text, int& value);
  static bool Parse(const CString& text, double& value);
  static unsigned Generation();
  static void Lock();
  static void Unlock();

private:
  const char* section_;
  const char* key_;
  SetupType type_;
};

template <class T> constexpr SetupType SetupTypeOf();
template <> constexpr SetupType SetupTypeOf<bool>() { return SetupType::Bool; }
template <> constexpr SetupType SetupTypeOf<int>() { return SetupType::Int; }
template <> constexpr SetupType SetupTypeOf<double>() { return SetupType::Double; }

template <class T> class CCacheSetup : public CSetupBase {
public:
  constexpr CCacheSetup(const char* section, const char* key, T defaultValue)
      : CSetupBase(section, key, SetupTypeOf<T>()), default_(defaultValue) {}

  T Get() const {
    unsigned g = Generation();
    if (generation_.load(std::memory_order_acquire) == g)
      return value_.load(std::memory_order_relaxed);
    Lock();
    // Another thread may have read it meanwhile.
    g = Generation();
    if (generation_.load(std::memory_order_acquire) == g) {
      T cached = value_.load(std::memory_order_relaxed);
      Unlock();
      return cached;
    }
    T v = default_;
    CString text;
    if (Lookup(text)) Parse(text, v);
    value_.store(v, std::memory_order_relaxed);
    generation_.store(g, std::memory_order_release);
    Unlock();
    return v;
  }
  operator T() const { return Get(); }
  T Default() const { return default_; }

private:
  T default_;
  mutable std::atomic<T> value_{};
  mutable std::atomic<unsigned> generation_{0};
};

// A text setting (a folder, a name): read on every use, not cached.
class CTextSetup : public CSetupBase {
public:
  constexpr CTextSetup(const char* section, const char* key, const char* defaultValue)
      : CSetupBase(section, key, SetupType::Text), default_(defaultValue) {}
  CString Get() const {
    Lock();
    CString text;
    const bool found = Lookup(text);
    Unlock();
    return found ? text : CString(default_);
  }

private:
  const char* default_;
};

// The settings file (UTF-8 path); an empty path means no settings (defaults).
CORV_API void SetSettingsFile(const CString& path);
// Sets a setting from the host, over what the file holds; it stays until
// the settings file is named again.
CORV_API void SetSetting(const CString& section, const CString& key, const CString& text);
// Forgets every cached value, so the next read goes to the file again.
CORV_API void ResetSettingsCache();
// How many times the settings file was read (for tests of the cache).
CORV_API int SettingsReadCount();

} // namespace Corv
