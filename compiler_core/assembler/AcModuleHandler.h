// The module handler as expressions reach it: resolving the current module before a
// module-final check.
#pragma once

class AcModuleHandler {
public:
  struct ResolveError {};

  virtual ~AcModuleHandler() = default;
  // May throw ResolveError.
  virtual void Resolve() = 0;
};
