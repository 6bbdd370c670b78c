// Setting up and shutting down the register allocator's module state.
#include "compiler_core/codegen/regal/CgRegalModule.h"

#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/regal/CgRegisterChooser.h"
#include "compiler_core/codegen/regal/CgRegisterFile.h"

// Keeps one allocator state for the run, which setup_regal_C01 fills for each function and
// shutdown_regal_C01 empties.
CgRegalModuleState& CgRegalState() {
  static CgRegalModuleState state;
  return state;
}

void setup_regal_C01(CgInterface* target, PaSymbol* function, int32_t optimisationLevel, int32_t optimisationWord) {
  CgRegalModuleState& state = CgRegalState();
  state.target = target;
  state.description = target->SelectionTable() ? target->SelectionTable()->Descriptor() : nullptr;
  state.allowEmptyRegisterClasses = target->AllowEmptyRegisterClasses();
  state.shareValuesOfAllNodes = target->ShareValuesOfAllNodes();
  // The old chooser is destroyed before the target makes the new one; the next line alone would
  // have both alive at once.
  state.chooser.reset();
  state.chooser.reset(target->CreateRegisterChooser(function, optimisationLevel, optimisationWord));
}

void shutdown_regal_C01() {
  CgRegalModuleState& state = CgRegalState();
  state.chooser.reset();
  // The file is built from the description, so it goes before that pointer is cleared.
  state.file.reset();
  state.target = nullptr;
  state.description = nullptr;
}
