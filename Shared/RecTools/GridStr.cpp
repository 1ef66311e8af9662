// Grapheme strings: a counted, copy-on-write body of 16-bit codes.
#include "Shared/RecTools/GridStr.h"

#include "corvel/Exception.h"
#include "corvel/Memory.h"
#include "corvel/String.h"

#include <cstring>

namespace {
// Stores a string of grapheme codes as one pointer to a reference-counted body, so that copying a
// string only raises a count. Writing goes through GetBuffer, which first gives the string a body
// of its own, and must be closed by ReleaseBuffer, which sets length and terminator. Append and
// ParseGraphemeString are built on this pair. Empty strings start out on the static EmptyBody,
// which is exempt from counting and freeing.
const char* const Source = "RecTools\\GridStr";
constexpr int HeaderSize = 16;

bool IsBlank(char c) { return Corv::IsSpace(static_cast<unsigned char>(c)); }
} // namespace

struct CGridStr::CBody {
  Corv::i32 References;
  Corv::i32 Length;
  Corv::i32 Capacity; // bytes for codes, the terminator included
  Corv::i32 Reserved;
  Corv::u16 Codes[1];

  // Two bytes per code plus two for the terminator: a capacity of 16 bytes holds 7 codes.
  bool Fits(int n) const { return n >= 0 && 2 * n + 2 <= Capacity; }
};
// AllocateBody derives size and capacity from HeaderSize, so a changed field layout must change
// the constant too.
static_assert(offsetof(CGridStr::CBody, Codes) == HeaderSize);

namespace {

// Shared by every empty string; never freed, its count never changes.
CGridStr::CBody EmptyBody = {1, 0, 2, 0, {0}};

CGridStr::CBody* AllocateBody(int n) {
  if (n < 0) CORV_INTERNAL_ERROR(Source, 35);
  // Rounds up to whole blocks of 16 bytes: n = 5 needs 12 + 16 = 28 bytes and gets 32, which
  // leaves 16 for codes, room for 7.
  const std::size_t size = ((static_cast<std::size_t>(n) + 1) * 2 + HeaderSize + 15) / 16 * 16;
  auto* body = static_cast<CGridStr::CBody*>(Corv::doAlloc(size));
  body->References = 1;
  body->Length = 0;
  body->Capacity = static_cast<Corv::i32>(size - HeaderSize);
  body->Reserved = 0;
  body->Codes[0] = 0;
  return body;
}

void FreeBody(CGridStr::CBody* body) {
  if (body == &EmptyBody) CORV_INTERNAL_ERROR(Source, 29);
  if (body->References != 0) CORV_INTERNAL_ERROR(Source, 28);
  Corv::doFree(body);
}

void SetLength(CGridStr::CBody* body, int n) {
  if (body->References != 1) CORV_INTERNAL_ERROR(Source, 49);
  if (!body->Fits(n)) CORV_INTERNAL_ERROR(Source, 50);
  if (body == &EmptyBody) return; // length 0 and its terminator already
  body->Length = n;
  body->Codes[n] = 0;
}

} // namespace

CGridStr::CGridStr() : body_(&EmptyBody) {}

CGridStr::CGridStr(const char* text) : body_(&EmptyBody) {
  int start = 0, end = 0;
  bool parsed = false;
  try {
    parsed = ParseGraphemeString(text, *this, start, end);
  } catch (...) {
    Release(); // no destructor runs for a constructor that throws
    throw;
  }
  if (!parsed) {
    Release();
    CORV_INTERNAL_ERROR(Source, 61);
  }
}

CGridStr::CGridStr(const CGridStr& other) : body_(other.body_) {
  if (body_ != &EmptyBody) __atomic_add_fetch(&body_->References, 1, __ATOMIC_ACQ_REL);
}

CGridStr& CGridStr::operator=(const CGridStr& other) {
  CBody* body = other.body_; // other may be this string
  // The new body is counted before the old one is released; otherwise assigning a sole owner to
  // itself would free the body it is about to keep.
  if (body != &EmptyBody) __atomic_add_fetch(&body->References, 1, __ATOMIC_ACQ_REL);
  Release();
  body_ = body;
  return *this;
}

CGridStr::~CGridStr() { Release(); }

void CGridStr::Release() {
  if (body_ == &EmptyBody) return;
  CBody* body = body_;
  // Detaching first makes a second Release do nothing.
  body_ = &EmptyBody;
  if (__atomic_sub_fetch(&body->References, 1, __ATOMIC_ACQ_REL) <= 0) {
    body->References = 0;
    FreeBody(body);
  }
}

int CGridStr::GetLength() const { return body_->Length; }
TGraphemeCode CGridStr::operator[](int index) const {
  return static_cast<TGraphemeCode>(body_->Codes[index]);
}
const Corv::u16* CGridStr::GetCodes() const { return body_->Codes; }
int CGridStr::GetCapacity() const { return body_->Capacity; }

Corv::u16* CGridStr::GetBuffer(int n) {
  if (n < 0) CORV_INTERNAL_ERROR(Source, 108);
  // The unshared EmptyBody test passes for n = 0, so a buffer requested for no codes may be the
  // static body and must not be written to.
  if (body_->References == 1 && body_->Fits(n)) return body_->Codes;
  const int length = body_->Length;
  // Takes the larger of both lengths, so a small n never cuts off existing codes. The old body is
  // released only after the copy, which reads from it.
  CBody* body = AllocateBody(length > n ? length : n);
  std::memcpy(body->Codes, body_->Codes, (static_cast<std::size_t>(length) + 1) * 2);
  body->Length = length;
  Release();
  body_ = body;
  return body_->Codes;
}

void CGridStr::ReleaseBuffer(int n) {
  // Copying the string between GetBuffer and ReleaseBuffer shares the body and ends up here.
  if (body_->References != 1) CORV_INTERNAL_ERROR(Source, 124);
  if (!body_->Fits(n)) CORV_INTERNAL_ERROR(Source, 125);
  SetLength(body_, n);
}

void CGridStr::Append(TGraphemeCode code) {
  const int length = body_->Length;
  // Because of the 16-byte rounding, a string grown from empty moves to a new body at its 1st, 8th
  // and 16th code, and so on every 8 codes.
  GetBuffer(length + 1)[length] = static_cast<Corv::u16>(code);
  ReleaseBuffer(length + 1);
}

bool CGridStr::operator==(const CGridStr& other) const {
  return body_->Length == other.body_->Length &&
         std::memcmp(body_->Codes, other.body_->Codes,
                     static_cast<std::size_t>(body_->Length) * 2) == 0;
}

bool ParseGraphemeString(const char* text, CGridStr& string, int& start, int& end) {
  if (text == nullptr) CORV_INTERNAL_ERROR(Source, 371);
  start = 0;
  end = 0;
  // Empties the string through the buffer pair, so other strings sharing the body keep their
  // codes, and an unshared body is reused with its capacity.
  string.GetBuffer(0);
  string.ReleaseBuffer(0);
  int i = 0;
  while (true) {
    while (text[i] != 0 && IsBlank(text[i])) ++i;
    if (text[i] == 0) return true;
    const int first = i;
    while (text[i] != 0 && !IsBlank(text[i])) ++i;
    TGraphemeCode code = 0;
    if (!FindGraphemeCode(text + first, i - first, code)) {
      start = first;
      end = i;
      return false;
    }
    string.Append(code);
  }
}
