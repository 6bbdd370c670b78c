// Recording rule routines of the test target.
#include "tests/compiler_core/codegen/t8/T8Actions.h"

// One log serves the whole run and keeps its entries until a caller clears it through the returned
// reference.
std::vector<T8ActionCall>& T8ActionLog() {
  static std::vector<T8ActionCall> log;
  return log;
}

void T8Allocate(void* input, void* output) { T8ActionLog().push_back({"T8Allocate", input, output}); }
void T8Emit(void* input, void* output) { T8ActionLog().push_back({"T8Emit", input, output}); }
void T8EmitLeaf(void* input, void* output) { T8ActionLog().push_back({"T8EmitLeaf", input, output}); }
