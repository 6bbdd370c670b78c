// What the built-in assembler asks of the target: whether a symbol name collides with a word
// that the target's assembler syntax reserves. One instance serves the process.
#pragma once

#include <string>

class AsBackendInterface {
public:
  virtual ~AsBackendInterface() = default;
  virtual bool IsReservedName(const std::string& name) const = 0;
};

// Makes the STM8 instance the current one (deleting an earlier one) and returns it.
AsBackendInterface* CreateAsBackend();
// The current instance; stops the run when none has been created.
AsBackendInterface& AsBackend();
