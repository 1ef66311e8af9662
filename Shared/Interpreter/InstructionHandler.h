// The one calling form of instruction handlers, built-in operations and
// compiled description functions.
#pragma once

class CProgramState;
class CTypifiedObjectBase;

// Reads its operands from the program state and writes its value into result;
// result is null for an expression of type Void.
using TInstructionHandler = void (*)(CProgramState& state, CTypifiedObjectBase* result);
