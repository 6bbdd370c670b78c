// The receiver of delivered messages: the console's current handler and its listeners.
// A handler may throw MsConsoleException with the drop request set to be dropped.
#pragma once

class MsMessage;

class MsMessageHandler {
public:
  virtual ~MsMessageHandler() = default;
  virtual void Message(const MsMessage& message) = 0;
};
