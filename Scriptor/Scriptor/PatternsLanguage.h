// The language the structural patterns are read in for the current request.
#pragma once

#include "corvel/Corvel.h"

// The language of the session's current parameters when the patterns
// manager's writing styles have an entry for it; otherwise the language of
// the first writing style. Without current parameters the first style's
// language; 0 when the styles are empty. No session or no patterns manager
// is an internal error.
Corv::u16 GetCurrentPatternsLanguage();
