#include "Shared/Interpreter/InterpreterElementClass.h"

#include "Shared/Interpreter/DynamicTypeDescription.h"
#include "Shared/Interpreter/Interpreter.h"

CTypifiedObjectBase* CreateValueOfType(const CTypeDescription* type) {
  const CPredefinedTypeInterpreter* interpreter = nullptr;
  if (auto* dynamic = dynamic_cast<const CDynamicTypeDescription*>(type))
    interpreter = dynamic->GetTypeInterpreter();
  else if (auto* predefined = dynamic_cast<const CPredefinedTypeDescription*>(type))
    interpreter = predefined->Interpreter;
  if (!interpreter) CORV_INTERNAL_ERROR("InterpreterElementClass", 12);
  return interpreter->CreateValue();
}
