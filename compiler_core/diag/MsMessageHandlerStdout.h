// The standard handler: writes diagnostics for a person at a terminal (standard error by
// default, standard output with "only_stdout") and informational texts to standard output.
#pragma once

#include "compiler_core/diag/MsMessageHandler.h"

#include <iosfwd>

class MsMessageHandlerStdout : public virtual MsMessageHandler {
public:
  explicit MsMessageHandlerStdout(std::ostream& stream) : stream_(&stream) {}

  void SetStream(std::ostream& stream) { stream_ = &stream; }
  void Message(const MsMessage& message) override;

private:
  std::ostream* stream_;
};
