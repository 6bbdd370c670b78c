// The process-wide progress reporter behind MsConsole::WorkingProgress.
#include "compiler_core/diag/MsWorkingProgress.h"

#include "compiler_core/diag/MsConsole.h"

#include <iostream>

void MsWorkingProgressConcrete::StartProgress(int64_t length, const std::string& text) {
  std::cout << "Starting progress " << text << " length " << length << '\n';
}

void MsWorkingProgressConcrete::ReportProgress(int64_t length, const std::string& text) {
  std::cout << "Progressing " << text << " length " << length << '\n';
}

void MsWorkingProgressConcrete::EndProgress(const std::string& status) {
  std::cout << "Ending progress with status " << status << '\n';
}

MsWorkingProgress& MsConsole::WorkingProgress() {
  static MsWorkingProgressConcrete* progress = new MsWorkingProgressConcrete;
  return *progress;
}
