// A debug session with peripheral simulation for the configuration tests: the simulator
// driver object over the real core with a peripheral configuration of its own, bound to
// the test kernel, with the toolkit folder of the test plug-ins and a project folder of its
// own as argument variables. The test program exports the driver's entry table, through
// which the plug-ins hand over their providers to the current session.
#pragma once

#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/sim/runloop/TestSimulator.h"

#include "driver/sim/psp/config/PspConfiguration.h"
#include "platform/orvikcore/IfArgVarExpander.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PathVariables final : public IfArgVarExpander {
public:
  bool Expand(std::string& text) override {
    const auto found = values.find(text);
    if (found == values.end())
      return false;
    text = found->second;
    return true;
  }
  std::map<std::string, std::string> values;
};

class PspSessionTest : public FrameworkTest {
public:
  // What the driver entry "DriverRegisterPsp" does with a plug-in's provider.
  int16_t RegisterProvider(DpPspUnitProvider* provider) { return simulator->RegisterPsp(provider); }

protected:
  void SetUp() override;
  void TearDown() override;

  // A new driver object and configuration, as at the start of another debug session.
  void NewSession();
  // The simulator's session start with this configuration file ("" for none).
  int16_t Start(const std::string& configPath);
  // Ends the session as the host does, unloading the plug-ins; no prompt is answered.
  void Stop();
  // A file of the project folder with the text; its path as the project names it
  // ("$PROJ_DIR$\name").
  std::string WriteProjectFile(const std::string& name, const std::string& text);
  std::string ProjectFolder() const { return projectFolder_; }
  // Symbols of the debug session, which units may need as their registers.
  void AddSymbols(const std::vector<std::string>& names);
  std::vector<std::string> UnitNames() const;
  // The kernel's debug-log lines of one level ("error"), in order.
  std::vector<std::string> DebugLog(const std::string& level) const;

  PathVariables variables;
  // What the session start wrote to the standard error stream (warnings of batch mode,
  // plug-ins that do not load).
  std::string startErrors;
  std::unique_ptr<PspConfiguration> psp;
  std::unique_ptr<TestSimulator> simulator;

private:
  std::string projectFolder_;
};

// The session the exported entry table hands providers to.
extern PspSessionTest* CurrentPspSession;
