// The console's handler while an integrated development environment drives the compiler:
// every message becomes a protocol record through the agent it owns.
#pragma once

#include "compiler_core/diag/MsMessageHandler.h"
#include "compiler_core/diag/WtConsoleAgentExe.h"

#include <memory>

class MsWorkbenchHandler : public MsMessageHandler {
public:
  explicit MsWorkbenchHandler(std::unique_ptr<WtConsoleAgentExe> agent) : agent_(std::move(agent)) {}

  // The protocol switch, offered argument 1 of the command line: installs the handler when the
  // argument is one of the switches and no handler exists yet; answers whether it did.
  static bool InstallFromOption(const char* argument);

  void Message(const MsMessage& message) override;

private:
  std::unique_ptr<WtConsoleAgentExe> agent_;
};
