// The statement of a root's debug records.
#include "compiler_core/codegen/CgRootDebug.h"

#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

const DiStatement* CgRootDebug::LastStatement() const {
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    const DiSourceStep* step = *record ? (*record)->AsSourceStep() : nullptr;
    if (const DiStatement* statement = step ? step->AsStatement() : nullptr) return statement;
  }
  return nullptr;
}
