// The back end's tests over the adapter's types and symbols, with the console's reports in
// `printed`, and what the console printed when an action stopped the compiler.
#pragma once

#include "compiler_core/diag/MsConsoleException.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"
#include "tests/support/FoldedText.h"

#include <functional>
#include <string>

class CodegenConsoleFixture : public HookConsoleFixture {
 protected:
  // Empty when the action did not stop the compiler.
  std::string Stopped(const std::function<void()>& action) {
    printed.str("");
    try {
      action();
    } catch (const MsConsoleException&) {
      return FoldedText(printed.str());
    }
    return "";
  }
};
