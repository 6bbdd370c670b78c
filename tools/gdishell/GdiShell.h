// gdishell's interpreter: one command line at a time, each driving the vendor library
// through the hardware drivers' binding and breakpoint list as a driver would. Library
// failures reach the output as "gdi: " lines after the command that caused them.
#pragma once

#include "driver/hardware/breakpoints/TdBreakpointList.h"
#include "driver/hardware/gdi/TdGdiWrapper.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class GdiShell {
public:
  explicit GdiShell(std::ostream& out) : out_(out) {}
  ~GdiShell();
  // Runs one line; false when it failed.
  bool Execute(const std::string& line);

private:
  struct Printer : TdGdiApi::ReportFunctor {
    explicit Printer(std::ostream& out) : out(out) {}
    void operator()(const std::string& text) override;
    std::ostream& out;
  };

  bool Dispatch(const std::vector<std::string>& words);
  bool Open(const std::vector<std::string>& words);
  bool Download(const std::vector<std::string>& words);
  bool Registers();
  bool Examine(const std::vector<std::string>& words);
  bool Break(const std::vector<std::string>& words, bool add);
  bool Watch(const std::vector<std::string>& words);
  bool Run();
  bool Step();
  bool Command(const std::string& line);
  bool Map();
  bool Close();
  bool ReportStop();
  // The driver's dead-driver rule: after the first hard failure every request fails.
  bool Checked(int16_t result, const char* what);
  bool Connected(const char* what);

  std::ostream& out_;
  Printer printer_{out_};
  std::string logPath_;
  std::unique_ptr<TdGdiApi::GdiWrapper> wrapper_;
  std::unique_ptr<TdBreakpointList> list_;
  bool dead_ = false;
};
