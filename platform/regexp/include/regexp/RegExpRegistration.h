// Registration of "RegExpCompiler" with the framework: RegExp.dll does it at
// load; tests that link the compiler directly call it themselves.
#pragma once

namespace RegExp {
void RegisterCompiler();
void UnregisterCompiler();
} // namespace RegExp
