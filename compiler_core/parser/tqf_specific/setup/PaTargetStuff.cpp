// The process-wide target entry, made over the target control that the target gave PaInit.
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <memory>

namespace {

std::unique_ptr<PaTargetStuff>& instance() {
  static std::unique_ptr<PaTargetStuff> stuff;
  return stuff;
}

}  // namespace

PaTargetStuff& PaTargetStuff::Instance() {
  if (!instance()) FatalGeneralError("PaTargetStuff asked before the target control was installed");
  return *instance();
}

bool PaTargetStuff::IsInstalled() { return instance() != nullptr; }

void PaTargetStuff::Install(PaTargetControl& control) { instance() = std::make_unique<PaTargetStuff>(control); }

void PaTargetStuff::Uninstall() { instance().reset(); }
