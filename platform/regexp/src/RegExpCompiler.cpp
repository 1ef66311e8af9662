// The creatable compiler object and its registration by the sibling module.
#include "regexp/RegExpCompiler.h"

#include "regexp/RegExpMachine.h"
#include "regexp/RegExpRegistration.h"

#include "corvel/Module.h"
#include "glyphbase/Glyphbase.h"

namespace RegExp {

namespace {

class CRegExpCompiler final : public IRegExpCompiler {
public:
  void Compile(Corv::CPtr<IMachine>& machine, const Corv::CUnicodeString& text, const Corv::CUnicodeSet* sets,
               Corv::u32 options) override {
    machine = nullptr;
    const char16_t unknown = (options & OPTION_UNKNOWN_MATCHES_ANY) != 0 ? Unicode::GetSymbol("UNKNOWN") : 0;
    std::shared_ptr<const CAutomaton> automaton = CAutomaton::Build(text, sets, unknown, error_);
    if (automaton) machine = Corv::CPtr<IMachine>(new CRegExpMachine(std::move(automaton)));
  }

  Corv::CUnicodeString GetErrorText() const override { return error_; }

private:
  Corv::CUnicodeString error_;
};

Corv::IObject* CreateCompiler() { return static_cast<IRegExpCompiler*>(new CRegExpCompiler()); }

} // namespace

namespace {
// A second copy of the module (another folder) leaves the class with the
// copy that registered it first.
bool registered = false;
} // namespace

void RegisterCompiler() {
  if (Corv::IsObjectRegistered(REGEXP_COMPILER_CLASS)) return;
  Corv::RegisterCreateObjectFunction(&CreateCompiler, typeid(CRegExpCompiler), REGEXP_COMPILER_CLASS);
  registered = true;
}

void UnregisterCompiler() {
  if (!registered) return;
  Corv::UnregisterCreateObjectFunction(REGEXP_COMPILER_CLASS);
  registered = false;
}

} // namespace RegExp

// The hooks of the sibling module's entry.
void RegisterSiblingClasses() { RegExp::RegisterCompiler(); }
void UnregisterSiblingClasses() { RegExp::UnregisterCompiler(); }
