// The links of the setup chain: a component's hook, the target's hook runner, and the
// innermost do-it step that parses the command line and takes the source files.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/driver/SuContinuation.h"

#include <string>

class SuConcreteSetup;
class SuSubSystem;
class SuTargetSetupSystem;

class SuSetupContinuation final : public SuContinuation {
public:
  SuSetupContinuation(SuSubSystem& subsystem, SuConcreteSetup& setup, SuContinuation& next)
      : subsystem_(subsystem), setup_(setup), next_(next) {}
  void Run() override;

private:
  SuSubSystem& subsystem_;
  SuConcreteSetup& setup_;
  SuContinuation& next_;
};

class SuTargetSetupContinuation final : public SuContinuation {
public:
  SuTargetSetupContinuation(SuTargetSetupSystem& target, SuConcreteSetup& setup, SuContinuation& next)
      : target_(target), setup_(setup), next_(next) {}
  void Run() override;

private:
  SuTargetSetupSystem& target_;
  SuConcreteSetup& setup_;
  SuContinuation& next_;
};

// What the do-it step leaves for the end of the setup: the table dump request.
struct SuPostSetupRecord {
  bool dumpTables = false;
  bool dumpOnly = false;
  std::string dumpValue;
  DiSourceRange dumpRange;
};

class SuDoItContinuation final : public SuContinuation {
public:
  SuDoItContinuation(SuConcreteSetup& setup, SuPostSetupRecord& record, int sourceFileMode,
                     const std::string& signOnText, bool showDiagnosticsTables)
      : setup_(setup),
        record_(record),
        sourceFileMode_(sourceFileMode),
        signOnText_(signOnText),
        showDiagnosticsTables_(showDiagnosticsTables) {}
  // Throws SuTerminate after the usage text of an empty command line.
  void Run() override;

private:
  SuConcreteSetup& setup_;
  SuPostSetupRecord& record_;
  int sourceFileMode_;
  std::string signOnText_;
  bool showDiagnosticsTables_;
};
