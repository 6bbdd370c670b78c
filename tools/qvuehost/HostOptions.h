// The command line of the debugger host program.
#pragma once

#include "platform/orvikcore/IfRunMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The command-line debugger: a program downloaded through a driver and run by commands.
struct DebuggerOptions {
  bool on = false;
  std::string deviceFile;
  std::string script;
  std::string until;
  // The file the IDE's "Debug" storage is read from at the start and written to at the end.
  std::string storage;
  bool trace = false;
  std::optional<uint64_t> maxCycles;
  std::optional<uint16_t> sp;
};

struct HostOptions {
  std::string driver;
  std::vector<std::string> driverArguments;
  int32_t kernelMajor = 4;
  int32_t kernelMinor = 11;
  bool traceKernel = false;
  bool allEntries = false;
  std::string program;
  bool listSymbols = false;
  std::vector<std::string> evaluations;
  std::vector<std::string> macros;
  std::vector<std::string> locations;
  bool runEvents = false;
  platform::orvikcore::UsingMode mode = platform::orvikcore::UsingMode::Batch;
  std::vector<std::pair<int, int64_t>> failures;
  std::vector<int> answers;
  DebuggerOptions debugger;
};

// The options, or an error text for standard error.
struct ParsedOptions {
  std::optional<HostOptions> options;
  std::string error;
  bool help = false;
};

ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments);
extern const char kHostUsage[];
