// Critical sections: a lock that the thread holding it may enter again.
#pragma once

#include <mutex>

namespace Os {

class CCriticalSection {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Enter() { lock.lock(); }
  bool TryEnter() { return lock.try_lock(); }
  void Leave() { lock.unlock(); }

 private:
  std::recursive_mutex lock;
};

// Holds a critical section for a scope.
class CCriticalSectionLock {
 public:
  explicit CCriticalSectionLock(CCriticalSection& section_) : section(section_) { section.Enter(); }
  ~CCriticalSectionLock() { section.Leave(); }
  CCriticalSectionLock(const CCriticalSectionLock&) = delete;
  CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

 private:
  CCriticalSection& section;
};

}  // namespace Os
