/*
 * Keeps one switch and one text behind a single mutex that each function here holds for its whole
 * body, so calls from several threads cannot interleave.
 */
#include "Shared/RecTools/Calligraph/RelationsLog.h"

#include <mutex>

namespace {

struct CRelationsLog {
  std::mutex Lock;
  bool On = false;
  Corv::CUnicodeString Text;
};

// Built on first use, so it is ready even for calls made during static initialisation.
CRelationsLog& Log() {
  static CRelationsLog log;
  return log;
}

} // namespace

void SetRelationsLogOn(bool on) {
  std::lock_guard<std::mutex> guard(Log().Lock);
  Log().On = on;
}

bool IsRelationsLogOn() {
  std::lock_guard<std::mutex> guard(Log().Lock);
  return Log().On;
}

void ClearRelationsLog() {
  std::lock_guard<std::mutex> guard(Log().Lock);
  Log().Text.clear();
}

void AppendRelationsLog(const Corv::CUnicodeString& text) {
  std::lock_guard<std::mutex> guard(Log().Lock);
  if (Log().On) Log().Text += text;
}

Corv::CUnicodeString GetRelationsLogText() {
  std::lock_guard<std::mutex> guard(Log().Lock);
  return Log().Text;
}
