// Language scripts: which of five script alphabets a language is written in
// (0 Latin, 1 Cyrillic, 2 Greek, 3 Armenian, 4 Hebrew, 5 none), found by the
// largest share of letters, the earlier script on ties.
#pragma once

#include "glyphbase/Glyphbase.h"

#include "corvel/String.h"

inline constexpr Corv::i32 ScriptNone = 5;

// The script of a language id, cached per id: 5 for an id that is not valid
// (the cache is not touched); a language matching no script is recomputed on
// every call.
Corv::i32 GetLanguageScript(Glyphbase::TLanguageId language);
// The script whose alphabet shares most characters with the set, uncached.
Corv::i32 GetCharacterSetScript(const Corv::CUnicodeSet& characters);
// The five script alphabets, by script index.
const Corv::CUnicodeSet& GetScriptAlphabet(int script);

// The module-list entry that fills the cache with every valid id mapped to 5
// ("the grapheme-class registry"), and empties it at unload.
void RegisterLanguageScripts();
void UnregisterLanguageScripts();
void FillLanguageScriptCache();
void EmptyLanguageScriptCache();
// Whether the cache holds the id (for tests).
bool IsLanguageScriptCached(Glyphbase::TLanguageId language);
