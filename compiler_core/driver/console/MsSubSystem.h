// The message console's part in the setup sequence: registers the "Ms" table and the
// console's options (silence, warnings and remarks, tag levels, error limit, output stream,
// line wrapping, dependency lists), lets the command line be parsed, applies the values in
// a fixed order and starts immediate output. Release finishes the dependency lists.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/driver/console/MsDependFileArg.h"
#include "compiler_core/driver/SuSubSystem.h"

#include <memory>
#include <string>
#include <vector>

class MsDependHandler;

class MsSubSystem final : public SuSubSystem {
public:
  static MsSubSystem* Create();
  // Out of line: the dependency handlers are complete only there.
  ~MsSubSystem() override;

  void Setup(SuSetup& setup, SuContinuation& next) override;
  void Release() override;

private:
  void OpenDependencyLists(const SuSetup& setup, const std::vector<MsDependRequest>& requests);

  std::vector<std::unique_ptr<MsDependHandler>> dependHandlers_;
};

// Applies one tag of a "diag_" option: Ms001 for a tag that names no message, Ms002 for a
// tag whose level is fixed.
void ApplyTagLevel(const std::string& tag, MsConsole::Level level);
