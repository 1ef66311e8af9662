/*
 * Hands out one shared session through an unowned pointer; null falls back to a static default, so
 * readers always get one.
 */
#include "Scriptor/FragmRec/TextSession.h"

namespace {

const CTextRecognitionSession g_defaultSession;
const CTextRecognitionSession* g_session = &g_defaultSession;

} // namespace

const CTextRecognitionSession& CurrentTextSession() { return *g_session; }

void SetTextSession(const CTextRecognitionSession* session) {
  g_session = session != nullptr ? session : &g_defaultSession;
}
