// The descriptor half of the selection-table interface.
#include "compiler_core/codegen/CgTable.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

void Run(const CgTableAction* actions, int32_t action, void* input, void* output) {
  if (CgTableAction entry = actions[action]) entry(input, output);
}

}  // namespace

void CgTable::RunAllocationAction(int32_t action, void* input, void* output) const {
  Run(descriptor_->allocationActions, action, input, output);
}

void CgTable::RunCodeAction(int32_t action, void* input, void* output) const {
  Run(descriptor_->codeActions, action, input, output);
}

void CgTable::RunChainAction(int32_t action, void* input, void* output) const {
  Run(descriptor_->chainActions, action, input, output);
}

int16_t CgTable::RegvarTerminalClass(int32_t terminal) const {
  if (terminal < descriptor_->lowestRegvarTerminal || terminal > descriptor_->highestRegvarTerminal)
    FatalGeneralErrorF("Illegal regvar terminal (%d)", terminal);
  return descriptor_->regvarClasses[terminal - descriptor_->lowestRegvarTerminal];
}
