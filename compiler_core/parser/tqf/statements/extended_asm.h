/* The operand lists of the GNU extended asm syntax: outputs, inputs and clobbers after the
   template string, each operand's constraint checked (modifier letters, matching constraints,
   the limit of operands), and the template's references to operands by symbolic name. Which
   constraint letters and register names the target takes is the target's answer. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* Operand flags (asm_operand_entry::byte); 0 marks an operand in error. */
enum asm_operand_flag : uint8_t {
  aof_read = 0x01,
  aof_written = 0x02,
  aof_early_clobber = 0x04,
};

/* Inputs and outputs (a "+" operand counts twice) an asm statement may have. */
inline constexpr int max_asm_operands = 30;

/* The target's answer whether it takes the constraint for an operand of the type (none for a
   clobber); it reports a constraint it refuses. Stops until the target installs it. */
extern bool (*pa_check_asm_constraint)(type_entry* type, const char* constraint, const source_position* position,
                                       bool is_clobber);

/* The symbolic name written in brackets in front of an operand's constraint, or null. */
inline const char* asm_operand_name(const asm_operand_entry* operand) { return static_cast<const char*>(operand->word); }
inline void set_asm_operand_name(asm_operand_entry* operand, const char* name) { operand->word = const_cast<char*>(name); }

/* Current token ":" or "::"; reads up to, not including, the closing parenthesis. */
asm_operand_entry* parse_extasm();
void parse_asm_operand(asm_operand_entry* operand, asm_operand_entry* list, bool is_output, bool is_clobber);
void check_asm_constraint(const char* constraint, asm_operand_entry* operand, asm_operand_entry* list,
                          expr_node* expression, bool is_output, bool is_clobber);
bool check_duplicate_clobber(asm_operand_entry* list, asm_operand_entry* operand);
/* The position in the list of the operand a reference names ("[name]" or digits at `*cursor`,
   which moves past it), or -1 after error 1414 at `position`. */
int32_t resolve_symbolic_operand(asm_operand_entry* list, const char** cursor, const source_position& position);
void scan_asm_template_names(asm_entry* entry);
/* The named registers a clobber may name: "memory" (1) and the target's, sorted by name; 0 for
   a name not in the table. */
int32_t named_register_number(const char* name);
void extasm_one_time_init();
