/* The entity lists of IL scopes: appends after the tail kept beside the scope-stack entry (or
   after the last element when the scope is not on the stack), removals, moves to the end of a
   list, and the batch that moves redeclared routines to the end of their list. */
#include "compiler_core/parser/tqf/il/il_scopes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

/* Compiler-made variables are told from declared ones by this bit of their last flag byte. */
constexpr uint8_t variable_compiler_generated = 0x80;

// Markers are recognized by the address of this array, not by its text, so placeholder() and
// process_routine_move_batch must both use this very object.
const char routine_placeholder_name[] = "<routine move placeholder>";

// One pending move: the routine, the marker that holds its destination on the list, and the
// routine's source position as it was when the move was requested.
struct routine_move {
  routine_entry* routine;
  routine_entry* placeholder;
  source_position position;
};

/* Moves of routines to the end of one scope's list, done together when the batch is processed. */
struct routine_move_batch {
  routine_move moves[routine_move_batch_size];
  // Only moves[0] to moves[count - 1] are pending; 0 means that there is no open batch and that
  // scope and tails carry no meaning.
  int32_t count;
  // All pending moves belong to this one scope; a move in another scope first forces the batch to
  // be processed.
  il_scope* scope;
  scope_list_tails* tails;
  // Markers are kept from one batch to the next. Slot i serves the i-th move of a batch and stays
  // null until it is first needed.
  routine_entry* placeholders[routine_move_batch_size];
};

routine_move_batch batch;

// A parent is recorded either as a pointer or, for a file-scope entity declared in a function, as
// the local scope reference bit with a null pointer. Both must be tested, because
// set_parent_scope_of_entry asserts when either is already there.
void set_parent_if_missing(source_corresp* header, uint8_t entry_kind, il_scope* scope) {
  if (header->parent_scope || (header->flags_b & header_has_local_scope_ref)) return;
  set_parent_scope_of_entry(header, entry_kind, scope);
}

il_scope* declaration_scope(const char* missing_text) {
  il_scope* scope = ensure_il_scope_at_depth(current_declaration_depth());
  if (!scope) diag_internal_error(missing_text);
  return scope;
}

/* Compiler-made variables stay in front of the declared ones. */
void insert_before_first_named(variable_entry*& head, variable_entry** tail, variable_entry* variable) {
  // Walks the links rather than the elements, so that insertion at the head needs no separate
  // case. With the list t1, a, b, where only t1 is unnamed, a new t2 gives t1, t2, a, b.
  variable_entry** link = &head;
  while (*link && !(*link)->header.name) link = &(*link)->next;
  variable->next = *link;
  *link = variable;
  // The tail changes only when no named variable follows, which includes the empty list; otherwise
  // the old last element is still last.
  if (tail && !variable->next) *tail = variable;
}

/* Removal of a static variable or a routine from the list that holds it. */
template <class Entry>
void remove_from_scope_list(Entry* entry, int32_t depth, Entry* il_scope::*list, Entry* scope_list_tails::*tail,
                            const char* routine_name, const char* not_found) {
  std::string name = routine_name;
  // Class members are refused up front: with depth -1, get_scope_for_list would pick the list of
  // the class instead.
  if (entry->header.flags_b & header_class_member) diag_internal_error((name + ": class member not expected").c_str());
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &entry->header, &tails);
  if (!scope) diag_internal_error((name + ": NULL IL scope").c_str());
  // The tail slot goes along so that removing the last element moves the tail back to its
  // predecessor. With null tails the next append finds the end by walking.
  if (!unlink_from_list(scope->*list, tails ? &(tails->*tail) : nullptr, entry))
    diag_internal_error((name + ": " + not_found).c_str());
}

// Makes the marker for a slot on first use and hands out the same one afterwards. Reuse works
// because processing a batch takes its markers off the list again. The index must be below
// routine_move_batch_size.
routine_entry* placeholder(int32_t index) {
  routine_entry*& slot = batch.placeholders[index];
  if (!slot) {
    slot = alloc_routine();
    slot->header.name = routine_placeholder_name;
  }
  return slot;
}

// Reads the kept tail when there is one and walks the list otherwise; an empty list without tails
// gives null.
routine_entry* last_routine(il_scope* scope, scope_list_tails* tails) {
  if (tails) return tails->routines;
  routine_entry* last = scope->routines;
  while (last && last->next) last = last->next;
  return last;
}

/* Unlinks `routine` and puts it right after `after`. */
void reinsert_after(il_scope* scope, routine_entry** tail, routine_entry* routine, routine_entry* after) {
  // The unlinking comes first: it clears routine->next and may move the tail, and only then is
  // after->next the right successor. From A, B, M with A moved after M the list becomes B, M, A.
  if (!unlink_from_list(scope->routines, tail, routine))
    diag_internal_error("process_routine_move_batch: routine not found on list");
  routine->next = after->next;
  after->next = routine;
  // When the marker was last, the routine now is. Without this the next append would link to the
  // marker and lose the routine.
  if (tail && *tail == after) *tail = routine;
}

}  // namespace

// Depth -1 leaves the choice of scope to the type's header, so the lookup has to come before the
// parent is filled in. A type that already has a parent keeps it, even when it is listed
// elsewhere.
void add_to_types_list(type_entry* type, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &type->header, &tails);
  if (!scope) diag_internal_error("add_to_types_list: NULL IL scope");
  append_to_list(scope->types, tails ? &tails->types : nullptr, type);
  set_parent_if_missing(&type->header, iek_type, scope);
}

// Takes effect at once, unlike move_routine_to_end. It needs kept tails, so a scope that has none
// is an internal error. The parent scope is left alone because the type stays in the same scope.
void move_to_end_of_types_list(type_entry* type, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &type->header, &tails);
  if (!tails) diag_internal_error("move_to_end_of_types_list: no list tails");
  if (tails->types == type) return;
  if (!unlink_from_list(scope->types, &tails->types, type))
    diag_internal_error("move_to_end_of_types_list: cannot find type on types list");
  append_to_list(scope->types, &tails->types, type);
}

// Sorts a variable by storage kind: kinds 0, 1 and 3 go to the scope's variables list, the others
// to auto_variables. The two lists also demand different memory, file-scope for the first and
// function memory for the second.
void add_to_variables_list(variable_entry* variable, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &variable->header, &tails);
  if (!scope) diag_internal_error("add_to_variables_list: NULL IL scope");
  if (depth > 0 && depth > current_scope_depth()) diag_internal_error("add_to_variables_list: bad depth");
  // File and namespace scopes have no place for automatic variables, so such a storage kind is an
  // error there.
  bool file_level = scope->kind == sk_file || scope->kind == sk_namespace;
  bool static_storage = static_storage_kind(variable->storage_kind);
  if (file_level && !static_storage) diag_internal_error("add_to_variables_list: bad storage class for file scope list");
  // Variables of a prototype scope go on no list and get no parent here.
  if (scope->kind == sk_prototype) return;
  if (!static_storage) {
    if (in_file_scope_memory(variable)) diag_internal_error("add_to_variables_list: var in file scope region");
    auto tail = reinterpret_cast<variable_entry**>(entry_tail_slot(depth, etl_auto_variables));
    append_to_list(scope->auto_variables, tail, variable);
    // An automatic variable takes this scope as its parent even if it had another one. The pointer
    // is cleared first because set_parent_scope_of_entry asserts on a parent that is already set.
    variable->header.parent_scope = nullptr;
    set_parent_scope_of_entry(&variable->header, iek_variable, scope);
    return;
  }
  // A static variable in a function still lives in file-scope memory. That is why setting its
  // parent below can leave a local scope reference in the body instead of a pointer.
  if (!in_file_scope_memory(variable)) diag_internal_error("add_to_variables_list: var not in file scope region");
  append_to_list(scope->variables, tails ? &tails->variables : nullptr, variable);
  set_parent_if_missing(&variable->header, iek_variable, scope);
}

void remove_from_variables_list(variable_entry* variable, int32_t depth) {
  remove_from_scope_list(variable, depth, &il_scope::variables, &scope_list_tails::variables,
                         "remove_from_variables_list", "not found");
}

// Appends to the scope at the current declaration depth, so that scope must already be the one
// that owns the parameters. The parent scope of the variable is not set here.
void add_to_parameters_list(variable_entry* variable) {
  int32_t depth = current_declaration_depth();
  il_scope* scope = ensure_il_scope_at_depth(depth);
  if (!scope) diag_internal_error("add_to_parameters_list: NULL IL scope");
  append_to_list(scope->parameters, reinterpret_cast<variable_entry**>(entry_tail_slot(depth, etl_parameters)),
                 variable);
}

void add_to_labels_list(label_entry* label, int32_t function_depth) {
  int32_t depth = function_depth;
  // A negative depth stands for no function and ends in the internal error below, without a lookup
  // on the scope stack.
  il_scope* scope = depth >= 0 ? ensure_il_scope_at_depth(depth) : nullptr;
  if (!scope) diag_internal_error("add_to_labels_list: not in a function body");
  append_to_list(scope->labels, reinterpret_cast<label_entry**>(entry_tail_slot(depth, etl_labels)), label);
}

// The append goes to the very end, so a routine added while a move batch is open lands behind the
// markers already on the list and stays behind the routines they stand for.
void add_to_routines_list(routine_entry* routine, int32_t depth) {
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &routine->header, &tails);
  if (!scope) diag_internal_error("add_to_routines_list: NULL IL scope");
  append_to_list(scope->routines, tails ? &tails->routines : nullptr, routine);
  set_parent_if_missing(&routine->header, iek_routine, scope);
}

void remove_from_routines_list(routine_entry* routine, int32_t depth) {
  remove_from_scope_list(routine, depth, &il_scope::routines, &scope_list_tails::routines, "remove_from_routines_list",
                         "routine not found on list");
}

// The constant goes either to the file scope or to the scope at the current declaration depth. Its
// header plays no part in the choice, unlike in the functions that use get_scope_for_list.
void add_to_constants_list(constant_entry* constant, bool in_current_declaration_scope) {
  il_scope* scope = il_header.file_scope;
  scope_list_tails* tails = nullptr;
  if (in_current_declaration_scope) {
    int32_t depth = current_declaration_depth();
    scope = ensure_il_scope_at_depth(depth);
    if (scope) tails = scope_tails_at_depth(depth);
  } else {
    tails = file_scope_tails();
  }
  if (!scope) diag_internal_error("add_to_constants_list: NULL IL scope");
  // Tails may be null in either case; the append then walks to the end of the list.
  append_to_list(scope->constants, tails ? &tails->constants : nullptr, constant);
  set_parent_if_missing(&constant->header, iek_constant, scope);
}

void add_to_asm_entries_list(asm_entry* entry) {
  int32_t depth = current_declaration_depth();
  il_scope* scope = declaration_scope("add_to_asm_entries_list: NULL IL scope");
  scope_list_tails* tails = scope_tails_at_depth(depth);
  append_to_list(scope->asm_entries, tails ? &tails->asm_entries : nullptr, entry);
  set_parent_if_missing(&entry->header, iek_asm_entry, scope);
}

void add_to_namespaces_list(namespace_entry* entry) {
  scope_list_tails* tails;
  // The current scope depth is used here, not the declaration depth that asm entries and
  // parameters go by.
  il_scope* scope = get_scope_for_list(current_scope_depth(), &entry->header, &tails);
  append_to_list(scope->namespaces, tails ? &tails->namespaces : nullptr, entry);
  set_parent_if_missing(&entry->header, iek_namespace, scope);
}

void add_to_using_decls_list(using_declaration_entry* entry, int32_t depth) {
  if (depth > current_scope_depth()) diag_internal_error("add_to_using_decls_list: bad depth");
  scope_list_tails* tails;
  // The scope lookup wants an entity header, so a copy of the template stands in for one. No
  // parent scope is recorded for the using-declaration.
  source_corresp no_entity = source_corresp_template;
  il_scope* scope = get_scope_for_list(depth, &no_entity, &tails);
  append_to_list(scope->using_decls, tails ? &tails->using_decls : nullptr, entry);
}

// Always the file scope's list, whatever region or scope is current.
void add_dynamic_init_to_file_scope(dynamic_init* init) {
  scope_list_tails* tails = file_scope_tails();
  append_to_list(il_header.file_scope->dynamic_inits, tails ? &tails->dynamic_inits : nullptr, init);
}

variable_entry* make_variable(type_entry* type, uint8_t storage_kind, int32_t depth) {
  variable_entry* variable = alloc_variable(storage_kind);
  variable->type = type;
  // Here -1 means that the variable goes on no list and gets no parent; it does not ask for a
  // choice by header as in add_to_variables_list.
  if (depth != -1) add_to_variables_list(variable, depth);
  return variable;
}

// Makes an unnamed variable marked as compiler-made and puts it in front of the named ones. While
// the file-scope region is current the result is static and listed at file scope, whatever
// is_static says. Otherwise is_static chooses between the two variable lists of the current
// declaration scope.
variable_entry* make_temp_variable(type_entry* type, bool is_static) {
  bool at_file_scope = curr_il_region == file_scope_region_number;
  // Kind 1 counts as static storage and kind 2 does not, which matches the list chosen below.
  variable_entry* variable = alloc_variable(at_file_scope || is_static ? 1 : 2);
  variable->type = type;
  variable->flags[3] |= variable_compiler_generated;
  il_scope* scope;
  if (at_file_scope) {
    scope = il_header.file_scope;
    scope_list_tails* tails = file_scope_tails();
    insert_before_first_named(scope->variables, tails ? &tails->variables : nullptr, variable);
  } else {
    int32_t depth = current_declaration_depth();
    scope = declaration_scope("make_temp_variable: NULL IL scope");
    if (is_static) {
      scope_list_tails* tails = scope_tails_at_depth(depth);
      insert_before_first_named(scope->variables, tails ? &tails->variables : nullptr, variable);
    } else {
      auto tail = reinterpret_cast<variable_entry**>(entry_tail_slot(depth, etl_auto_variables));
      insert_before_first_named(scope->auto_variables, tail, variable);
    }
  }
  set_parent_scope_of_entry(&variable->header, iek_variable, scope);
  // Called last, when the type, flags, list and parent are all in place.
  pa_check_variable_declaration(variable, false);
  return variable;
}

// Only reserves the place: a marker is appended now and the routine follows when the batch is
// processed. For A, B, moving A gives A, B, M; if C is then added, processing ends with B, A, C.
// Until then the routine is still at its old place on the list.
void move_routine_to_end(routine_entry* routine, int32_t depth) {
  if (routine->header.flags_b & header_class_member) diag_internal_error("move_routine_to_end: class member not expected");
  scope_list_tails* tails;
  il_scope* scope = get_scope_for_list(depth, &routine->header, &tails);
  // A routine that is already last needs no move and opens no batch.
  if (last_routine(scope, tails) == routine) return;
  // Flushing here keeps a batch to one scope and keeps the slot index used below within the
  // arrays.
  if (batch.count && (batch.scope != scope || batch.count == routine_move_batch_size)) process_routine_move_batch();
  batch.scope = scope;
  batch.tails = tails;
  routine_entry* marker = placeholder(batch.count);
  append_to_list(scope->routines, tails ? &tails->routines : nullptr, marker);
  batch.moves[batch.count++] = {routine, marker, routine->header.position};
}

void process_routine_move_batch() {
  if (!batch.count) return;
  routine_move* moves = batch.moves;
  // Lowest position first, so that routines moved together keep their declaration order.
  std::stable_sort(moves, moves + batch.count, [](const routine_move& a, const routine_move& b) {
    return compare_source_positions(a.position, b.position) < 0;
  });
  il_scope* scope = batch.scope;
  routine_entry** tail = batch.tails ? &batch.tails->routines : nullptr;
  // Each routine goes right behind its own marker, so what was appended after the marker stays
  // after the routine.
  for (int32_t i = 0; i < batch.count; ++i) reinsert_after(scope, tail, moves[i].routine, moves[i].placeholder);
  // One marker per move is on the list, so the loop stops as soon as all are gone; reaching the
  // end of the list earlier is an internal error.
  int32_t left = batch.count;
  for (routine_entry* routine = scope->routines; left > 0;) {
    if (!routine) diag_internal_error("process_routine_move_batch: placeholder not found on list");
    // Read before the unlinking, which sets routine->next to null.
    routine_entry* next = routine->next;
    if (routine->header.name == routine_placeholder_name) {
      unlink_from_list(scope->routines, tail, routine);
      --left;
    }
    routine = next;
  }
  // Closes the batch but keeps the placeholders, which are off the list now and can serve again.
  batch.count = 0;
  batch.scope = nullptr;
  batch.tails = nullptr;
}

// Clears the placeholder slots too, so the next move allocates new markers. Pending moves are
// dropped, not carried out.
void reset_routine_move_batch() { batch = routine_move_batch{}; }

// The batch holds pointers into one unit's IL, hence its registration as a per-translation-unit
// variable.
void il_scope_lists_one_time_init() { f_register_trans_unit_variable(&batch, sizeof(batch), 0); }
