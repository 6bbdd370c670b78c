// The adapter's types and symbols over a fresh type system, with the front end's messages
// delivered through the console into `printed`, all levels shown and no error limit.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <iostream>
#include <sstream>

class HookConsoleFixture : public ObjectsFixture {
protected:
  HookConsoleFixture() {
    diag_pre_init();
    diag_init_for_compilation();
    source_position_init_for_compilation();
    MsConsole::Instance().SetStandardHandlerStream(printed);
    MsConsole::Instance().SetErrorLimit(0);
    MsConsole::Instance().SetWarningsEnabled(true);
    front_end_error_count = 0;
  }
  ~HookConsoleFixture() override {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    front_end_error_count = 0;
  }

  std::ostringstream printed;
};
