// What the built-in assembler asks of the target: a hook before each module's assembler
// interface is made, one after, and whether a symbol name collides with a word that the
// target's assembler syntax reserves (such names are written quoted).
#pragma once

#include <string>

class AsBackendInterface {
public:
  virtual ~AsBackendInterface() = default;
  virtual void Prepare() {}
  virtual void Finish() {}
  virtual bool IsReservedName(const std::string& name) const = 0;
};

// A target without reserved words.
class AsBackendDummy final : public AsBackendInterface {
public:
  bool IsReservedName(const std::string&) const override { return false; }
};
