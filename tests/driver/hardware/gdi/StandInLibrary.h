// A test's hold on one of the stand-in vendor libraries: it loads the library as the
// binding does, starts it afresh, configures it and reads its journal through the
// library's control exports.
#pragma once

#include "platform/vendordebug/VdControl.h"
#include "platform/win32/Win32Library.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class StandInLibrary {
public:
  // "st7emu4.dll" (the emulator's) or "stm_swim.dll".
  explicit StandInLibrary(const char* file) : module_(LoadLibraryA(file)) {
    if (!module_) throw std::runtime_error(std::string("cannot load ") + file);
    configure_ = Bind<vendordebug::VdConfigureFn>("VdConfigure");
    restart_ = Bind<vendordebug::VdRestartFn>("VdRestart");
    journal_ = Bind<vendordebug::VdTakeJournalFn>("VdTakeJournal");
    preload_ = Bind<vendordebug::VdPreloadTraceFn>("VdPreloadTrace");
    restart_();
  }
  ~StandInLibrary() {
    restart_();
    FreeLibrary(module_);
  }
  StandInLibrary(const StandInLibrary&) = delete;
  StandInLibrary& operator=(const StandInLibrary&) = delete;

  // The configuration file's text; a line it cannot read fails the test.
  void Configure(const std::string& text) { EXPECT_STREQ(configure_(text.c_str()), ""); }
  std::string ConfigureErrors(const std::string& text) { return configure_(text.c_str()); }
  std::vector<std::string> Journal() {
    std::vector<std::string> lines;
    std::istringstream in(journal_());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The journal without the status polls, which depend on timing.
  std::vector<std::string> JournalWithoutPolls() {
    std::vector<std::string> lines;
    for (std::string& line : Journal())
      if (line != "DiExecGetStatus") lines.push_back(std::move(line));
    return lines;
  }
  void PreloadTrace(uint32_t count) { preload_(count); }
  template <typename Fn>
  Fn Bind(const char* name) {
    FARPROC entry = GetProcAddress(module_, name);
    if (!entry) throw std::runtime_error(std::string("no export ") + name);
    return reinterpret_cast<Fn>(entry);
  }

private:
  HMODULE module_;
  vendordebug::VdConfigureFn configure_;
  vendordebug::VdRestartFn restart_;
  vendordebug::VdTakeJournalFn journal_;
  vendordebug::VdPreloadTraceFn preload_;
};
