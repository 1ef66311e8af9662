// Framework exceptions, the message table, internal errors and trace output.
#include "corvel/Exception.h"

#include "corvel/Memory.h"
#include "corvel/Testing.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>

namespace Corv {

namespace {

// Texts of the framework's own identifiers; modules add theirs at load.
const MessageText kFrameworkTexts[] = {
    {"ERR_BAD_ARCHIVE", u"The archive is damaged or incompatible (%1)."},
    {"ERR_BAD_ARCHIVE_VERSION", u"The archive has an unsupported version (%1)."},
    {"ERR_FILE_NOT_FOUND", u"The file %1 cannot be opened."},
    {"ERR_FILE_READ", u"The file %1 cannot be read."},
    {"ERR_FILE_WRITE", u"The file %1 cannot be written."},
    {"ERR_CANNOT_LOAD_MODULE", u"The module %1 cannot be loaded: %2"},
    {"ERR_UNKNOWN_CLASS", u"The class %1 is not registered."},
    {"ERR_BAD_ARGUMENT", u"Bad argument: %1"},
    {"ERR_SC_PATTERNS_FILE_CORRUPTED", u"The patterns file %1 is corrupted."},
    {"ERR_SC_PATTERNS_FILE_INCOMPATIBLE", u"The patterns file %1 is incompatible with this version."},
};

struct MessageTable {
  std::mutex lock;
  // std::less<> allows lookup by string_view without building a std::string key.
  std::map<std::string, CUnicodeString, std::less<>> texts;
  MessageTable() {
    for (const MessageText& t : kFrameworkTexts) texts[t.id] = CUnicodeString(t.text);
  }
};

MessageTable& Messages() {
  // Never deleted, so static destructors that run at exit can still add, remove or look up texts.
  static MessageTable* table = new MessageTable; // lives until process end
  return *table;
}

struct TraceState {
  std::mutex lock;
  TraceSink sink;
};

TraceState& Tracing() {
  static TraceState* state = new TraceState;
  return *state;
}

// Guards both LastErrorSource() and lastErrorLine; hold it around every access to either.
std::mutex& LastErrorLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
CString& LastErrorSource() {
  static CString* s = new CString;
  return *s;
}
int lastErrorLine = 0;

// Replaces %1 .. %9 by the arguments; a parameter without argument becomes empty.
CUnicodeString Substitute(const CUnicodeString& text, const std::vector<CUnicodeString>& args) {
  CUnicodeString out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Only one digit is read, so %12 is argument 1 followed by a literal 2. A % that is not
    // followed by 1 to 9 is copied as it is. Inserted arguments are not scanned again, so a %2
    // inside an argument stays text.
    if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
      std::size_t index = static_cast<std::size_t>(text[i + 1] - u'1');
      if (index < args.size()) out += args[index];
      // Skips the digit even when the argument is missing, so the parameter vanishes from the
      // output.
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Copies the text out while the lock is held, so the result stays valid if the entry is removed
// afterwards. A null id is looked up as the empty string.
bool FindText(const char* id, CUnicodeString& text) {
  MessageTable& table = Messages();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.texts.find(std::string_view(id ? id : ""));
  if (it == table.texts.end()) return false;
  text = it->second;
  return true;
}

} // namespace

CException::~CException() = default;

// Exception objects come straight from malloc and must go back through the matching operator
// delete below; change the two together. Asking for at least one byte makes a null result mean
// failure only.
void* CException::operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void CException::operator delete(void* p) noexcept { std::free(p); }

CInternalError::CInternalError(int type, CUnicodeString text1, CUnicodeString text2,
                               const char* source, int line)
    // The texts are copied, not moved: the caller's blocks stay the caller's.
    : type_(type), text1_(text1.begin(), text1.end()), text2_(text2.begin(), text2.end()),
      source_(source ? source : ""),
      line_(line) {}

CUnicodeString CInternalError::GetErrorText() const {
  CUnicodeString text = u"Internal error in ";
  text += CUnicodeString::FromUtf8(source_);
  text += u", line ";
  text += CUnicodeString::FromAscii(std::to_string(line_));
  if (!text1_.empty()) {
    text += u": ";
    text += text1_;
  }
  if (!text2_.empty()) {
    text += u" ";
    text += text2_;
  }
  return text;
}

// GenerateCheck passes three arguments even when fewer were given, so empty ones are dropped from
// the end. An empty argument before a filled one stays, which keeps the %1 to %9 numbering right.
CErrorException::CErrorException(const CError& error, std::vector<CUnicodeString> args)
    : id_(error.Id() ? error.Id() : "") {
  // Copied element by element: the caller's blocks stay the caller's.
  args_.reserve(args.size());
  for (const CUnicodeString& a : args) args_.emplace_back(a.begin(), a.end());
  while (!args_.empty() && args_.back().empty()) args_.pop_back();
}

CUnicodeString CErrorException::GetErrorText() const {
  CUnicodeString text;
  if (FindText(id_.c_str(), text)) return Substitute(text, args_);
  // No text: the identifier and its arguments.
  text = CUnicodeString::FromAscii(id_);
  // Without a text, an id ERR_X with arguments a and b reads "ERR_X: a, b".
  for (std::size_t i = 0; i < args_.size(); ++i) {
    text += i == 0 ? u": " : u", ";
    text += args_[i];
  }
  return text;
}

CUnicodeString CMemoryException::GetErrorText() const {
  // Size 0 stands for a request whose size is not known.
  if (size_ == 0) return u"Not enough memory.";
  return CUnicodeString::FromAscii(FormatString("Not enough memory for %zu bytes.", size_));
}

CUnicodeString CComException::GetErrorText() const {
  return CUnicodeString::FromAscii(FormatString("The call failed with result 0x%08X.", result_));
}

void ThrowCOMException(u32 result, const void*, bool) { Throw<CComException>(result); }

void Warning(const CException* e) {
  // The text goes through %s, not as the format itself, since it may contain percent signs.
  if (e) Trace("Warning: %s\n", e->GetErrorText().ToUtf8().c_str());
}

// Looked up on each call, so a text added or removed later takes effect at once.
CUnicodeString CMessage::Text() const { return GetMessageText(id_); }

CUnicodeString CMessage::Format(std::initializer_list<CUnicodeString> args) const {
  return Substitute(Text(), std::vector<CUnicodeString>(args));
}

// A text for an id already in the table replaces the old one. Entries with a null id are skipped,
// and a null text is stored as empty.
void AddMessages(const MessageText* texts, int count) {
  MessageTable& table = Messages();
  std::lock_guard<std::mutex> guard(table.lock);
  for (int i = 0; i < count; ++i)
    if (texts[i].id) table.texts[texts[i].id] = CUnicodeString(texts[i].text ? texts[i].text : u"");
}

// Entries are removed by id alone, whatever text they hold now. If a module had replaced
// ERR_FILE_READ, removing its texts erases that entry, and the last loop puts the framework's
// wording back.
void RemoveMessages(const MessageText* texts, int count) {
  MessageTable& table = Messages();
  std::lock_guard<std::mutex> guard(table.lock);
  for (int i = 0; i < count; ++i)
    if (texts[i].id) {
      auto it = table.texts.find(std::string_view(texts[i].id));
      if (it != table.texts.end()) table.texts.erase(it);
    }
  // The framework's own texts stay.
  for (const MessageText& t : kFrameworkTexts)
    if (!table.texts.count(t.id)) table.texts[t.id] = CUnicodeString(t.text);
}

// An unknown id is returned as its own text, so a caller still has something to show; null gives
// an empty string.
CUnicodeString GetMessageText(const char* id) {
  CUnicodeString text;
  if (FindText(id, text)) return text;
  return CUnicodeString::FromAscii(id ? id : "");
}

void GenerateInternalError(int type, const CUnicodeString& text1, const CUnicodeString& text2,
                           const char* source, int line, int /*reserved*/) {
  {
    // The inner block releases the lock before the throw. The details are recorded first because
    // nothing after Throw runs.
    std::lock_guard<std::mutex> guard(LastErrorLock());
    LastErrorSource() = source ? source : "";
    lastErrorLine = line;
  }
  Throw<CInternalError>(type, text1, text2, source, line);
}

void GenerateCheck(const CError& error, const CUnicodeString& text, const CUnicodeString& text2,
                   const CUnicodeString& text3) {
  Throw<CErrorException>(error, std::vector<CUnicodeString>{text, text2, text3});
}

void Trace(const char* format, ...) {
  TraceSink sink;
  {
    // The sink is copied under the lock but called outside it, so a sink may itself call Trace or
    // SetTraceSink without deadlock.
    TraceState& state = Tracing();
    std::lock_guard<std::mutex> guard(state.lock);
    sink = state.sink;
  }
  // Without a sink the arguments are not even formatted.
  if (!sink) return;
  va_list args;
  va_start(args, format);
  CString text = FormatStringV(format, args);
  va_end(args);
  sink(text);
}

TraceSink SetTraceSink(TraceSink sink) {
  TraceState& state = Tracing();
  std::lock_guard<std::mutex> guard(state.lock);
  // After the swap the parameter holds the previous sink, which is returned so that the caller can
  // restore it later.
  std::swap(state.sink, sink);
  return sink;
}

namespace Testing {

CString LastInternalErrorSource() {
  // The returned copy is made before the guard is released, so a later error cannot change it.
  std::lock_guard<std::mutex> guard(LastErrorLock());
  return LastErrorSource();
}

int LastInternalErrorLine() {
  std::lock_guard<std::mutex> guard(LastErrorLock());
  return lastErrorLine;
}

} // namespace Testing

} // namespace Corv
