// How the object writers read the typedef and macro records of a compilation: through an
// enumerator, so that a writer needs only this interface and not the container that keeps them.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <string>

class PaType;

class DiDebugStuffEnumerator {
public:
  virtual ~DiDebugStuffEnumerator() = default;
  virtual void Typedef(PaType* type) = 0;
  virtual void DefineMacro(const std::string& name, const std::string& parameters, const std::string& body,
                           const DiSourceRange& range) = 0;
  virtual void UndefineMacro(const std::string& name, const DiSourceRange& range) = 0;
};

class DiDebugStuffBasic : public DiDebugStuffEnumerator {
public:
  // Typedefs first in the order added, then macro definitions and undefinitions interleaved
  // as they were added.
  virtual void Enumerate(DiDebugStuffEnumerator& enumerator) const = 0;
};
