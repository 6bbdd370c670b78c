// Allocation-failure handling, the structured-exception guard and the failure reports.
#include "compiler_core/driver/SuRunMain.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsWorkbenchHandler.h"
#include "compiler_core/driver/ErrFun.h"
#include "compiler_core/driver/SuMain.h"
#include "compiler_core/util/GeLineBufStdout.h"
#include "platform/win32/CrtNewMode.h"

#include <clocale>
#include <exception>
#include <iostream>
#include <new>

namespace {

[[noreturn]] void ThrowBadAlloc() { throw MsConsole::BadAlloc(); }

// Standard output is line-buffered for the life of the process.
void InstallLineBufferedStdout() {
  static GeLineBufStdout lineBuffered(std::cout);
}

struct GuardedRun {
  int argc;
  char** argv;
  SuMain& main;
  ErrFun*& report;
  int result = 3;
};

void RunGuardedBody(void* context) {
  auto& run = *static_cast<GuardedRun*>(context);
  run.result = SuRunGuarded(run.argc, run.argv, run.main, run.report);
}

}  // namespace

int SuRunGuarded(int argc, char** argv, SuMain& main, ErrFun*& report) {
  InstallLineBufferedStdout();
  // The protocol switch takes the place of the program name and is never seen as an option.
  if (argc > 1 && MsWorkbenchHandler::InstallFromOption(argv[1])) {
    ++argv;
    --argc;
  }
  try {
    return main.Run(argc, argv);
  } catch (const MsConsoleException&) {
    return 2;
  } catch (const MsConsole::BadAlloc&) {
    report = &NoMoreMemory::Instance();
    return 3;
  }
}

int SuRunMain(int argc, char** argv, SuMain& main) {
  // glibc's "C" locale takes no byte above 127 as a character; source text is shown in the
  // user's own encoding.
  if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C");
  std::set_new_handler(ThrowBadAlloc);
  win32::_set_new_mode(1);

  ErrFun* report = nullptr;
  int result = 3;
  try {
    GuardedRun run{argc, argv, main, report};
    if (auto fault = win32::RunGuarded(RunGuardedBody, &run)) {
      report = new UnexpectedWindowsException(*fault);
    } else {
      result = run.result;
    }
  } catch (const std::exception& exception) {
    report = new UnexpectedStdException(exception.what());
    result = 3;
  } catch (...) {
    report = new UnexpectedException;
    result = 3;
  }
  if (report) {
    try {
      report->Report();
    } catch (...) {
      // The report of an internal error ends by stopping the run; the status stays as it is.
    }
  }
  return result;
}
