// Functions of the IR text form over v1, a pointer to int, v2, a pointer to unsigned char, and
// v3, an int, printed as they are and after one of the clean-up rewrites ran over their blocks.
#pragma once

#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <string>

class CleanupFixture : public DataFlowFixture {
protected:
  CleanupFixture() {
    GoVarTab& table = Shared().VarTab();
    const char* const types[] = {"int*", "uchar*", "int"};
    for (const char* type : types)
      if (table.ByCreation().size() < 3) table.NewTemporary(Universe().TypeNamed(type));
  }
  // `rewrite` takes the block list and answers whether it changed something.
  template <class Rewrite>
  std::string After(const std::string& text, Rewrite rewrite, bool* changed) {
    Compute(text);
    *changed = rewrite(Shared().Blocks());
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  std::string Printed(const std::string& text) {
    Compute(text);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};
