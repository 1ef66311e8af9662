// Hooks that let tests observe and steer the framework.
#pragma once

#include "corvel/String.h"

#include <vector>

namespace Corv::Testing {

// Framework events (module registration, static part, resource modules,
// module loads) in the order they happened, as short texts.
CORV_API std::vector<CString> Events();
CORV_API void ClearEvents();
// Makes GetCorvelKitVersion answer another version (0 restores it).
CORV_API void SetCorvelKitVersion(int version);
// Details of the last internal error raised (source and line).
CORV_API CString LastInternalErrorSource();
CORV_API int LastInternalErrorLine();

} // namespace Corv::Testing
