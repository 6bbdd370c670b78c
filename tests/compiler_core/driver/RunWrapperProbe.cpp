// A test main object under the real run wrapper: each scenario named on the command line
// ends a run in one of the ways the wrapper must turn into an exit status and a report.
//   run-wrapper-probe [--IDE|--IDE2|--IDE3] scenario [count] [error-limit]
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/driver/SuMain.h"
#include "compiler_core/driver/SuRunMain.h"
#include "compiler_core/util/GeAlloc.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/resource.h>

namespace {

const char* const kProbeTexts[] = {nullptr, "probe warning %s", "probe error %s", "quote \" backslash \\ and\nnewline"};

// Keeps the allocations of the exhaustion scenarios from being optimised away.
char* volatile sink;

void LimitAddressSpace() {
  rlimit limit{512u << 20, 512u << 20};
  setrlimit(RLIMIT_AS, &limit);
}

void ReportMessages(MsConsole::Level level, uint16_t number, int count) {
  for (int i = 1; i <= count; ++i)
    MsConsole::Instance().ReportStrings(level, MsgId('Z', 'z', number), {}, std::to_string(i), "");
}

// Like a compile run: the console's stop ends the scenario, then the summary gives the status.
class ProbeMain : public SuMain {
public:
  int Run(int argc, char** argv) override {
    if (argc < 2) return 99;
    MsConsole& console = MsConsole::Instance();
    console.AddSubSystemWithoutFlags('Z' | 'z' << 8, kProbeTexts, 1, 3, "Zz", nullptr);
    if (argc > 3) console.SetErrorLimit(uint32_t(std::atoi(argv[3])));
    console.BeginImmediateOutput();
    try {
      if (!RunScenario(argv[1], argc > 2 ? std::atoi(argv[2]) : 1)) return 99;
    } catch (const MsConsoleException&) {
    }
    return console.PrintSummary(console.OutputStream());
  }

private:
  // Answers false for an unknown scenario.
  static bool RunScenario(const char* scenario, int count) {
    MsConsole& console = MsConsole::Instance();

    if (!std::strcmp(scenario, "divide-by-zero")) {
      volatile int one = 1, zero = 0;
      return one / zero;
    }
    if (!std::strcmp(scenario, "null-read")) {
      volatile int* volatile null = nullptr;
      return *null;
    }
    if (!std::strcmp(scenario, "null-write")) {
      volatile int* volatile null = nullptr;
      *null = 1;
      return true;
    }
    if (!std::strcmp(scenario, "std-exception")) throw std::runtime_error("x");
    if (!std::strcmp(scenario, "other-exception")) throw 42;
    if (!std::strcmp(scenario, "new-exhausted")) {
      LimitAddressSpace();
      for (;;) sink = new char[1 << 20];
    }
    if (!std::strcmp(scenario, "malloc-exhausted")) {
      LimitAddressSpace();
      for (;;) sink = static_cast<char*>(GeAlloc(1 << 20));
    }
    if (!std::strcmp(scenario, "warnings-affect-exit")) console.SetWarningsAffectExitCode(true);
    if (!std::strcmp(scenario, "warnings") || !std::strcmp(scenario, "warnings-affect-exit")) {
      ReportMessages(MsConsole::kWarning, 1, count);
      return true;
    }
    if (!std::strcmp(scenario, "errors")) {
      ReportMessages(MsConsole::kError, 2, count);
      return true;
    }
    if (!std::strcmp(scenario, "escaped-text")) {
      ReportMessages(MsConsole::kWarning, 3, 1);
      return true;
    }
    if (!std::strcmp(scenario, "internal-error")) console.InternalError("Probe", "broken");
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  ProbeMain main;
  return SuRunMain(argc, argv, main);
}
