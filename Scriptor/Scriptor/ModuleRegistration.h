// The module's static part: every registry of the module is filled by one
// table of steps, run in a fixed order at load and undone in reverse at unload.
#pragma once

struct CModuleStaticStep {
  const char* Name;
  void (*Construct)();  // may be null
  void (*Destruct)();   // may be null
};

// The steps in construction order.
const CModuleStaticStep* ModuleStaticSteps(int* count);

// Runs the steps in order; an error is recorded in the framework's static
// part and ends the construction. Answers how many steps were constructed.
int ConstructModuleStatics();
// Undoes the first count steps in reverse order; errors are recorded.
void DestructModuleStatics(int count);
