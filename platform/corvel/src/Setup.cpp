// Settings from a file the host names, read once and cached.
//
// The file holds sections and keys as they stand:
//   [Scribal\Control]
//   ForcePatternsReload=1
// Blank lines and lines starting with ';' or '#' are ignored.
#include "corvel/Setup.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace Corv {

namespace {

struct SettingsState {
  std::mutex lock;
  CString path;
  bool loaded = false;
  std::map<std::pair<CString, CString>, CString> values;
  // Settings the host set, over the file's.
  std::map<std::pair<CString, CString>, CString> overrides;
  int reads = 0;
};

SettingsState& State() {
  static SettingsState* state = new SettingsState; // lives until process end
  return *state;
}

// Generations start at 1, so a never-read setting (generation 0) reads.
std::atomic<unsigned> generation{1};

CString Trim(const CString& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Reads the file into the value table; called with the lock held.
void Load(SettingsState& state) {
  state.values.clear();
  state.loaded = true;
  if (state.path.empty()) return;
  ++state.reads;
  std::ifstream in(state.path, std::ios::binary);
  if (!in) return;
  CString section;
  std::string line;
  while (std::getline(in, line)) {
    CString text = Trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text.front() == '[') {
      std::size_t close = text.find(']');
      if (close != CString::npos) section = Trim(text.substr(1, close - 1));
      continue;
    }
    std::size_t eq = text.find('=');
    if (eq == CString::npos) continue;
    CString key = Trim(text.substr(0, eq));
    if (key.empty()) continue;
    state.values[{section, key}] = Trim(text.substr(eq + 1));
  }
}

bool EqualsNoCase(const CString& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

} // namespace

bool CSetupBase::Lookup(CString& text) const {
  // The caller holds the settings lock.
  SettingsState& state = State();
  try {
    if (!state.loaded) Load(state);
  } catch (...) {
    state.values.clear(); // an unreadable file gives the defaults
  }
  const std::pair<CString, CString> name{CString(section_ ? section_ : ""), CString(key_ ? key_ : "")};
  for (const auto* table : {&state.overrides, &state.values}) {
    auto it = table->find(name);
    if (it == table->end()) continue;
    text = it->second;
    return true;
  }
  return false;
}

bool CSetupBase::Parse(const CString& text, bool& value) {
  if (EqualsNoCase(text, "true") || EqualsNoCase(text, "yes")) {
    value = true;
    return true;
  }
  if (EqualsNoCase(text, "false") || EqualsNoCase(text, "no")) {
    value = false;
    return true;
  }
  int n = 0;
  if (!Parse(text, n)) return false;
  value = n != 0;
  return true;
}

bool CSetupBase::Parse(const CString& text, int& value) {
  const char* b = text.data();
  const char* e = b + text.size();
  int base = 10;
  bool negative = false;
  if (b < e && (*b == '-' || *b == '+')) negative = *b++ == '-';
  if (b < e && (*b == '-' || *b == '+')) return false;
  if (e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
    base = 16;
    b += 2;
  }
  long long n = 0;
  auto [end, ec] = std::from_chars(b, e, n, base);
  if (ec != std::errc() || end != e || b == e) return false;
  if (negative) n = -n;
  // Hexadecimal words up to 32 bits are kept as their bit pattern.
  if (base == 16 && n > 0x7FFFFFFFLL && n <= 0xFFFFFFFFLL) n -= 0x100000000LL;
  if (n < -2147483648LL || n > 2147483647LL) return false;
  value = static_cast<int>(n);
  return true;
}

bool CSetupBase::Parse(const CString& text, double& value) {
  double d = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = d;
  return true;
}

unsigned CSetupBase::Generation() { return generation.load(std::memory_order_acquire); }

void CSetupBase::Lock() { State().lock.lock(); }

void CSetupBase::Unlock() { State().lock.unlock(); }

void SetSettingsFile(const CString& path) {
  SettingsState& state = State();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    state.path = path;
    state.loaded = false;
    state.values.clear();
    state.overrides.clear();
    state.reads = 0;
  }
  ResetSettingsCache();
}

void SetSetting(const CString& section, const CString& key, const CString& text) {
  SettingsState& state = State();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    state.overrides[{section, key}] = text;
  }
  ResetSettingsCache();
}

void ResetSettingsCache() {
  SettingsState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.loaded = false;
  state.values.clear();
  unsigned next = generation.load(std::memory_order_relaxed) + 1;
  if (next == 0) next = 1; // 0 stays the never-read mark
  generation.store(next, std::memory_order_release);
}

int SettingsReadCount() {
  SettingsState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.reads;
}

} // namespace Corv
