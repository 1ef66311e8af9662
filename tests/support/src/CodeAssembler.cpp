#include "support/CodeAssembler.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/PredefinedFunctions.h"

namespace Support {

Corv::u32 CCodeAssembler::InstructionOf(int owner, TNameRef keyword, std::initializer_list<int> argumentTypes) {
  InitBuiltInInstructions();
  const CPredefinedFunctionArray& registry =
      owner == GLOBAL ? PredefinedGlobalFunctions : GetPredefinedTypeDescription(owner)->Methods;
  for (int i = 0; i < registry.GetSize(); ++i) {
    const CPredefinedFunctionDescription* d = registry[i];
    bool sameName = IsOperatorName(d->Name) || IsOperatorName(keyword) ? d->Name == keyword
                                                                         : CompareNames(d->Name, keyword);
    if (!sameName || d->ArgumentCount != static_cast<int>(argumentTypes.size())) continue;
    bool sameArguments = true;
    int a = 0;
    for (int type : argumentTypes) sameArguments &= d->Arguments[a++].Type->Id == type;
    if (sameArguments) return static_cast<Corv::u32>(d->Instruction.InstructionNumber);
  }
  ADD_FAILURE() << "no built-in operation of owner " << owner << " with that keyword and arguments";
  return 0;
}

void CInterpreterEnvironment::SetUp() {
  RegisterInterpreterMessages();
  RegisterTypeInterpreters();
  RegisterGenericOperations();
}

void CInterpreterEnvironment::TearDown() {
  ReleasePredefinedFunctionRegistries();
  UnregisterTypeInterpreters();
  UnregisterInterpreterMessages();
}

} // namespace Support
