// The command-line debugger: downloads a program through a driver's entries, resets the
// target and runs it by commands from a script or standard input.
#pragma once

#include "tools/qvuehost/HostOptions.h"

#include <memory>
#include <string>

// One debugger session: the program read, then the driver loaded, started and the program
// downloaded; commands run one line at a time until the session ends with the object.
class DebuggerSession {
public:
  explicit DebuggerSession(const HostOptions& options);
  ~DebuggerSession();
  DebuggerSession(const DebuggerSession&) = delete;
  DebuggerSession& operator=(const DebuggerSession&) = delete;

  // The download image and the ELF file's symbols; false after a report.
  bool ReadProgram();
  // The driver loaded, initialised, set up, its session started, the program downloaded and
  // the target reset; false after a report.
  bool Start();
  // One command line; false for "quit".
  bool Command(const std::string& line);
  // The batch run of --until: to the symbol, then the registers and the cycles.
  void RunUntil(const std::string& symbol);
  // The driver's session ended and the driver let go; false when the driver refused the end.
  bool End();
  // A run did not reach its stop, a command was refused or the end was.
  bool Failed() const;

private:
  struct Parts;
  const HostOptions& options_;
  std::unique_ptr<Parts> parts_;
  bool failed_ = false;
};

// The exit status: 0 when every run reached its stop, 1 when one did not or a command
// was refused, 2 when the program or the driver cannot be used.
int RunDebugger(const HostOptions& options);
