// A test fixture for the stimuli options: a recording simulator whose "$PROJ_DIR$" is a
// fresh folder per test, with one unit "Probe" that has the input "pin" and keeps what
// reaches it.
#pragma once

#include "driver/sim/psp/SimConfigOptions.h"
#include "tests/driver/sim/psp/RecordingSimulator.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

class ProjectStimuliTest : public ::testing::Test {
protected:
  class Probe : public DpPspUnit {
  public:
    std::string GetName() const override { return "Probe"; }
    std::string GetDisplayName() const override { return "Probe"; }
    void ResetAtCycle(uint64_t) override {}
    void RegisterPorts() override { RegisterInput(0, "pin"); }
    void HandleInput(int32_t, uint32_t value) override { received.push_back(value); }
    using DpPspUnit::Simulator;
    std::vector<uint32_t> received;
  };

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  void SetUp() override {
    simulator.RegisterUnit(&probe);
    SimConfigTakeRefreshRequest();
  }
  // The probe's input gets `value` at `cycle`.
  void Inject(uint64_t cycle, uint32_t value) {
    simulator.cycle = cycle;
    probe.Simulator()->InjectInput(&probe, 0, value);
  }
  StimuliLog& hub() { return simulator.stimuli; }

  const TemporaryFolder projectFolder{"stimuli-project"};
  const std::filesystem::path& project = projectFolder.path();
  RecordingSimulator simulator{[this](std::string& path) {
    const std::string variable = "$PROJ_DIR$";
    if (path.rfind(variable, 0) == 0)
      path = project.string() + path.substr(variable.size());
    return true;
  }};
  Probe probe;
};
