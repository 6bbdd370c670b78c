// The optimizer entry's tests: the IR fixture's types and routine, a fresh target settings
// object in the entry object for each test, and what the console printed.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

class EntryFixture : public IrFixture {
protected:
  EntryFixture() {
    GoMain::Instance().ResetTargetSettings();
    MsConsole& console = MsConsole::Instance();
    console.SetStandardHandlerStream(printed_);
    console.SetWarningsEnabled(true);
    console.BeginImmediateOutput();
  }
  ~EntryFixture() override { MsConsole::Instance().SetStandardHandlerStream(std::cerr); }

  GoTargetSettingsImpl& target() { return dynamic_cast<GoTargetSettingsImpl&>(GoMain::Instance().TargetSettings()); }

  // The level and tag of each message printed since the last call, as "Warning[Go003]".
  std::vector<std::string> Messages() {
    std::string text = printed_.str();
    printed_.str("");
    std::vector<std::string> found;
    static const std::regex message(R"((Remark|Warning|Error|Fatal error)\[(Go\d+)\])");
    for (std::sregex_iterator it(text.begin(), text.end(), message), end; it != end; ++it)
      found.push_back((*it)[1].str() + "[" + (*it)[2].str() + "]");
    return found;
  }
  // Runs an action that must stop the compiler; what the console printed, folded.
  std::string StopText(const std::function<void()>& action) {
    bool stopped = false;
    try {
      action();
    } catch (const MsConsoleException&) {
      stopped = true;
    }
    std::string printed = Printed();
    EXPECT_TRUE(stopped) << "no stop; printed: " << printed;
    return FoldedText(printed);
  }
  std::string Printed() {
    std::string text = printed_.str();
    printed_.str("");
    return text;
  }

private:
  std::ostringstream printed_;
};
