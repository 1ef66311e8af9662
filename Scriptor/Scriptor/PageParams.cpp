/*
 * Gives the page code access to pooled parameters and to the running session. Lookups by id go to
 * the pool they are handed; selecting, reading the current parameters and reading the identifier
 * go through Session(), which asserts that a session exists. The text session object is built on
 * the same helpers and stores nothing, so each of its answers follows the parameters selected at
 * the moment of the call.
 */
#include "Scriptor/Scriptor/PageParams.h"

#include "Scriptor/Context/Context.h"
#include "Scriptor/FragmRec/TextSession.h"
#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/RecognizerParamsPool.h"

#include <cstring>

IRecognizerParams* PageParams(const CRecognizerParamsPool* pool, Corv::i32 paramsId) {
  CORV_ASSERT(pool != nullptr, "CorvelKit/inc/Object", 624);
  return &pool->GetParams(paramsId);
}

// Context id 0 means no context, so two ids that both give 0 do not count as sharing one.
bool PageParamsShareContext(const CRecognizerParamsPool* pool, Corv::i32 firstId, Corv::i32 secondId) {
  const Corv::i32 a = pool->ContextIdOf(firstId);
  return a != 0 && a == pool->ContextIdOf(secondId);
}

const CContext& PageContext(const CRecognizerParamsPool* pool, Corv::i32 paramsId) {
  CORV_ASSERT(pool != nullptr, "CorvelKit/inc/Object", 624);
  return pool->GetContext(paramsId);
}

Corv::u32 PageParamsFlags(const IRecognizerParams* params) {
  const Corv::u32* flags = params->GetFlags();
  return flags ? flags[0] : 0;
}

namespace {
CHandPrintedRecognizerSession& Session() {
  CHandPrintedRecognizerSession* session = CHandPrintedRecognizerSession::Get();
  CORV_ASSERT(session != nullptr, "CorvelKit/inc/Object", 624);
  return *session;
}
} // namespace

void PageSelectParams(Corv::i32 paramsId) { Session().SelectParams(paramsId); }

IRecognizerParams* PageCurrentParams() { return PageParams(&Session().Pool(), Session().CurrentParamsId()); }

// The two guid types are distinct, so the value is copied field by field; the byte count comes
// from the target's Data4.
CRecognizerGuid PageSessionId() {
  const Os::Guid& id = Session().SessionId();
  CRecognizerGuid guid;
  guid.Data1 = id.Data1;
  guid.Data2 = id.Data2;
  guid.Data3 = id.Data3;
  std::memcpy(guid.Data4, id.Data4, sizeof guid.Data4);
  return guid;
}

namespace {

// The field of the selected parameters has no language processors yet, so
// no dictionary processor; its flag word is the text language's.
class CPageTextSession : public CTextRecognitionSession {
public:
  // Not the same word as EntryFlags: this one comes from the text language of the field context,
  // that one from the parameters' own flags array.
  Corv::u32 ParamsFlags() const override {
    CHandPrintedRecognizerSession& session = Session();
    const ITextLanguage* language = session.Pool().GetContext(session.CurrentParamsId()).TextLanguage();
    return language != nullptr ? language->GetFlags() : 0;
  }
  Corv::u32 EntryFlags() const override { return PageParamsFlags(PageCurrentParams()); }
  Corv::u16 LanguageId() const override { return PageCurrentParams()->GetLanguageId(); }
  bool ContextSwitchesSet() const override {
    const CHandPrintedRecognizerSession& session = Session();
    return session.CharacterAlternatives() || session.WordAlternatives();
  }
};

// SetTextSession gets the address of this object, so it has static storage and outlives any single
// request.
const CPageTextSession g_pageTextSession;

} // namespace

void InstallPageTextSession(bool install) { SetTextSession(install ? &g_pageTextSession : nullptr); }
