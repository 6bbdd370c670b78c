// Type attributes: the target gives a type any of its registered type attributes, looked up
// by number in the attribute groups (function type attributes 0 to 3 are interrupt, monitor,
// trap and task; the target's own function and data type attributes follow them).
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TaTargetObjects.h"

PaType* TBeTargetControl::FunctionTypeAttributeType(PaType* type, uint32_t attribute, const source_position*) {
  return type->WithFunctionTypeAttribute(attribute);
}

PaType* TBeTargetControl::DataTypeAttributeType(PaType* type, uint32_t attribute, const source_position*) {
  return type->WithDataTypeAttribute(attribute);
}

PaType* TBeTargetControl::InterruptFunctionType(PaType* type, const source_position*) { return type->WithInterrupt(); }

PaType* TBeTargetControl::TrapFunctionType(PaType* type, const source_position*) { return type->WithTrap(); }

PaType* TBeTargetControl::MonitorFunctionType(PaType* type, const source_position*) { return type->WithMonitor(); }

PaType* TBeTargetControl::TaskFunctionType(PaType* type, const source_position*) { return type->WithTask(); }
