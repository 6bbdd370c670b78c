// The target's checks of declarations, literals, calls and inline-assembly operands: the adapter's own rules on object
// attributes first, then the target's verdict. A rejected variable takes the error type so that later uses stay quiet.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

struct source_range_record;

// The range a declaration is reported at: its recorded range, else its own position, else the
// current token.
DiSourceRange pa_declaration_range(const source_range_record* range, const source_position& position);

// False when the declaration was refused (after its diagnostic). A name that "#pragma weak"
// named before it was declared becomes weak here.
bool PaCheckVariableDeclaration(variable_entry* variable, bool initialized);
bool PaCheckRoutineDeclaration(routine_entry* routine);
// The entity's type without a memory its check gave a declaration that wrote none (the variable
// or routine record `entity`).
type_entry* PaTypeAsWritten(void* entity, bool routine, type_entry* type);

// A constant used as a literal or static initializer; one the target refuses becomes the error
// constant (with "illegal literal" unless the target reported it itself).
bool PaCheckStaticObject(constant_entry* constant);
// The same for a copy of a constant that an operand holds: the target is shown a symbol of
// the check's own, so none is cached in a record that lives no longer than the operand.
bool PaCheckTemporaryConstant(constant_entry* constant);

// The target's check of a segment operator's constant, as of a declaration at `declared` (the
// pragma that declared the segment). False when refused, after "illegal declaration" there.
// The symbol the target is shown lives for the check only.
bool PaCheckSegmentConstant(constant_entry* constant, const source_position& declared);

// Whether the address constant cannot be used in static initialization; with `report` the
// target's refusal is reported. Constants of other kinds answer false.
bool PaCheckConstantAddress(constant_entry* constant, bool report);

// The target's verdict on an operand of an extended inline-assembly statement: its constraint
// and the type of its expression (none for a clobber). A refusal is reported as an
// unrecognized argument.
bool PaCheckAsmArgument(type_entry* type, const char* constraint, const source_position* position, bool flag);

// The target's verdict on a call of the function type from `caller` (null outside a routine),
// to `called` when the call names a routine. Error types and a target failure allow the call.
bool PaCheckCall(routine_entry* caller, type_entry* functionType, const source_position* position,
                 routine_entry* called);

// The type of a field: a field may carry a data memory and type attributes, never a code
// memory. False when the field is refused (the caller reports it).
bool PaCheckField(type_entry* type);

// The target's variant of the generic intrinsic named by the current identifier for arguments
// of the selector's type (`__zrn_generic`); null after Pa108 when the target has none, or after
// a target failure. The text lives for the rest of the run.
const char* PaGenericIntrinsicName(type_entry* selector);
