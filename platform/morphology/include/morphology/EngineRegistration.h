// Registration of the engine's two classes: MorphologyEngine.dll does it at
// load; programs that link the engine directly call it themselves.
#pragma once

namespace Morphology {
void RegisterEngine();
void UnregisterEngine();
} // namespace Morphology
