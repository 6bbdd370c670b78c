/* GNU assembler names of declarations: the `asm ( "text" )` read after a declarator, and its
   binding to the variable or routine declared. A register variable's text names a register:
   the target's own registers become its location, the few names the extended-asm support knows
   give it a register number. */
#include "compiler_core/parser/tqf/decls/asm_names.h"

#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>
#include <string>

namespace {

/* The literal's text up to its NUL, in file-scope memory (the scanner's buffer is reused). */
const char* copied_text(const constant_entry* constant) {
  // The bound keeps the scan inside the literal when it holds no NUL; with an embedded one,
  // "ab\0c" yields "ab".
  std::string text(constant->string.bytes, strnlen(constant->string.bytes, constant->string.length));
  return alloc_il_string(file_scope_region_number, text.c_str());
}

/* The name the declaration reads, or null when the construct is erroneous. */
const char* read_asm_text(source_position* out_position) {
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return nullptr;
  // While the count is raised, error recovery can stop at ")" instead of running past it. Both
  // paths below must lower it again before they return, or later recovery would stop at the wrong
  // tokens.
  ++curr_stop_tokens().counts[tok_rparen];
  const char* text = nullptr;
  if (curr_token.code == tok_string_literal) {
    // An erroneous literal leaves `text` null but is still consumed with its ")", so the caller
    // drops the name and parsing goes on behind the construct.
    if (curr_token.constant->kind != ck_error) {
      text = copied_text(curr_token.constant);
      *out_position = curr_token.start;
    }
    get_token();
    --curr_stop_tokens().counts[tok_rparen];
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
    return text;
  }
  diag_error_then_recover(ec_exp_string_literal);
  --curr_stop_tokens().counts[tok_rparen];
  // Recovery may have stopped at some other token, so ")" is taken only if it is really there.
  if (curr_token.code == tok_rparen) get_token();
  return nullptr;
}

/* A register the target itself knows becomes the variable's location; such a variable is not
   initialized at start-up. False when the target has no register of that name. */
const char* target_register_name(const char* name) {
  // The hook is optional; without it no name counts as a target register and the caller falls back
  // to the register number.
  if (!placement_hooks.register_name) return nullptr;
  return placement_hooks.register_name(identifier_of_spelling(name, std::strlen(name)));
}

void bind_target_register(const char* canonical, variable_entry* variable, const source_position& position) {
  location_record record{lk_register, 0, canonical, position};
  // A true result means the new register clashes with the location recorded before: the variable
  // then keeps its location and its attribute is not set.
  if (merge_location(recorded_location(variable->location), &record)) {
    diag_at(ds_warning, ec_asm_name_conflict, &position);
    return;
  }
  variable->location = entity_location_of(record);
  variable->object_attributes[0] |= no_init_object_attribute;
}

/* C++ keeps a class object in a register only when copying its bits is all it takes. */
bool non_pod_class_object(type_entry* type) {
  type_entry* object = skip_typedefs(type);
  // C code and incomplete classes pass this test; completeness is checked first, so `class_is_pod`
  // is asked about complete classes only.
  return cplusplus_mode() && is_class_kind(object->kind) && !type_is_incomplete(object) && !class_is_pod(object);
}

}  // namespace

void parse_asm_name(decl_parse_state* state) {
  // Nothing is consumed when no name follows or GNU modes are off, so this may be called after a
  // declarator without looking ahead.
  if (!any_gnu_mode() || curr_token.code != tok_kw_asm) return;
  source_position asm_position = curr_token.start;
  if (front_end_settings.report_gnu_extensions) diag_at(ds_warning, ec_asm_name_is_gnu_extension, &asm_position);
  get_token();
  source_position text_position = asm_position;
  const char* text = read_asm_text(&text_position);
  if (!text) return;
  // The whole construct has been read by now, so the returns below drop the name without
  // disturbing the token stream.
  uint8_t storage = state->specified_storage_class;
  if (storage == dsc_typedef) {
    diag_at(ds_warning, ec_asm_name_in_typedef, &asm_position);
    return;
  }
  // No storage class inside a function body means automatic: `int x asm("n");` there is warned
  // about and loses its name, while a static or register variable keeps it.
  bool automatic = storage == dsc_auto || storage == dsc_none;
  // With `dc3_kr_parameters` set, even a routine type counts as an object, because a parameter
  // declared with function type is really a pointer.
  bool object = !type_is_routine(state->declared_type) || (state->context_flags_3 & dc3_kr_parameters);
  if (inside_function_body() && automatic && object) {
    diag_at(ds_warning, ec_asm_name_on_auto_variable, &asm_position);
    return;
  }
  // The name only waits in the state here; it is bound once the variable or routine entry exists.
  state->asm_name = text;
  state->asm_name_position = text_position;
}

void set_variable_asm_name(const char* name, variable_entry* variable, bool is_register,
                           const source_position& position, bool already_defined) {
  // Zero stands for a name the table does not know, so it can never be a usable register number
  // here.
  uint8_t number = lookup_named_value(name);
  if (is_register) {
    const char* target_name = target_register_name(name);
    if (!target_name && number == 0) {
      diag_with_string_at(ds_error, ec_bad_reg_name, &position, name);
      return;
    }
    // Tested ahead of both kinds of binding, so a refused class object gets neither a location nor
    // a number.
    if (non_pod_class_object(variable->type)) {
      diag_at(ds_error, ec_register_mapped_variable_must_be_POD, &position);
      return;
    }
    // The target's own register wins over the number: when a name is known both ways,
    // `asm_register_number` stays as it was.
    if (target_name) {
      bind_target_register(target_name, variable, position);
      return;
    }
    // The first binding stays. After number 3, a repeated 3 passes silently, while 5, or an
    // assembler name already present, gives the conflict warning and changes nothing.
    if (!variable->assembler_name && variable->asm_register_number == 0)
      variable->asm_register_number = number;
    else if (variable->assembler_name || variable->asm_register_number != number)
      diag_at(ds_warning, ec_asm_name_conflict, &position);
    return;
  }
  // Below this `gnu_version` a register's name on a nonregister variable is not an error and goes
  // on as an ordinary assembler name.
  if (type_language.gnu_version >= 30000 && number != 0) {
    diag_at(ds_error, ec_register_name_on_nonregister, &position);
    return;
  }
  // In GNU C a name that comes after the definition is never stored; it passes silently only if it
  // repeats the name the variable already has.
  if (type_language.gnu_c_mode && already_defined) {
    if (!variable->assembler_name || std::strcmp(variable->assembler_name, name) != 0)
      diag_at(ds_warning, ec_asm_name_after_definition, &position);
    return;
  }
  // A register number blocks an assembler name as well, so a variable ends up with one of the two
  // and not both.
  if (!variable->assembler_name && variable->asm_register_number == 0) {
    variable->assembler_name = name;
    // Must follow the assignment: the call is given only the symbol, so the name has to be found
    // through the variable.
    enter_assembler_name(variable->header.symbol);
  } else if (!variable->assembler_name || std::strcmp(variable->assembler_name, name) != 0) {
    diag_at(ds_warning, ec_asm_name_conflict, &position);
  }
}

void set_routine_asm_name(const char* name, routine_entry* routine, const source_position& position,
                          bool already_defined) {
  // Callers must check that a name was read, since `parse_asm_name` leaves none after an error or
  // a dropped name.
  if (!name) assertion_failed("set_routine_asm_name:", "no name");
  if (type_language.gnu_c_mode && already_defined) {
    if (!routine->assembler_name || std::strcmp(routine->assembler_name, name) != 0)
      diag_at(ds_warning, ec_asm_name_after_definition, &position);
    return;
  }
  // The first name wins here too: repeating it is silent, a different one is warned about and
  // ignored. A routine has no register case, so only the names are compared.
  if (!routine->assembler_name) {
    routine->assembler_name = name;
    enter_assembler_name(routine->header.symbol);
  } else if (std::strcmp(routine->assembler_name, name) != 0) {
    diag_at(ds_warning, ec_asm_name_conflict, &position);
  }
}
