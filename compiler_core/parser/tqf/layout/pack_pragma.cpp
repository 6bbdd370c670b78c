/* `#pragma pack`: its handler, the current packing value and the stack of saved values.
   Popped entries are kept on a free list for the rest of the run. */
#include "compiler_core/parser/tqf/layout/pack_pragma.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/layout_state.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

// An entry is on the stack or on the free list, never on both, since one `next` links it in
// either. `name` is null for an unnamed push, and a `value` of 0 records that no packing was set
// at the time.
struct pack_stack_entry {
  pack_stack_entry* next;
  const char* name;
  uint8_t value;
};

namespace {

// 0 means "not set"; curr_pack_alignment() then falls back to the configured default.
uint8_t curr_pack_value;
pack_stack_entry* pack_stack;
pack_stack_entry* free_pack_entries;

constexpr uint16_t raised_stop_tokens[] = {tok_rparen, tok_identifier, tok_int_constant};

void raise_stop_tokens(int delta) {
  for (uint16_t code : raised_stop_tokens) curr_stop_tokens().counts[code] = uint8_t(curr_stop_tokens().counts[code] + delta);
}

bool is_word(const char* spelling) {
  return curr_token.code == tok_identifier && std::strcmp(curr_token.locator.identifier->spelling, spelling) == 0;
}

/* The messages about the stack are warnings where GNU compilers accept the same text. */
diag_severity stack_message_severity() { return gnu_layout_mode() ? ds_warning : ds_error; }

// Leaves `entry` itself on top. It must be on the stack: pop_pack_entry() does nothing once the
// stack is empty, so the loop would not end.
void pop_entries_above(pack_stack_entry* entry) {
  while (pack_stack != entry) pop_pack_entry();
}

/* An integer constant as the new value: 660 for a value that is no alignment. */
uint8_t read_pack_value() {
  const constant_entry* constant = curr_token.constant;
  uint64_t value = constant->integer.value;
  uint8_t alignment = 0;
  bool fits = value <= uint64_t(std::numeric_limits<int64_t>::max());
  // GNU mode takes 0 without asking valid_alignment_value(), and `alignment` stays 0, which is the
  // "not set" value.
  bool valid = fits && ((gnu_layout_mode() && value == 0) || valid_alignment_value(value, &alignment));
  if (!valid) {
    diag_at(ds_error, ec_bad_pack_alignment, &curr_token.start);
    return 0;
  }
  return alignment;
}

void show_pack_value() {
  char text[16];
  if (curr_pack_value == 0)
    std::snprintf(text, sizeof text, "not set");
  else
    std::snprintf(text, sizeof text, "%d", curr_pack_value);
  diag_with_string_at(ds_warning, ec_value_of_pragma_pack_show, &curr_token.start, text);
}

/* The value changed inside a definition: it lasts only until the definition ends. */
void report_local_effect(const source_position* position) {
  // The function is tested before the class, so a class local to a function is reported under the
  // function's name.
  if (function_scope_depth >= 0) {
    routine_entry* routine = scope_stack[function_scope_depth].assoc_routine;
    if (routine && routine->header.symbol)
      diag_remark_with_symbol_at(ec_local_pragma_pack, position, routine->header.symbol);
    return;
  }
  int32_t depth = scope_depth;
  while (depth > 0 && scope_stack[depth].kind == sk_pragma_rescan) --depth;
  const scope_stack_entry& scope = scope_stack[depth];
  if (scope.kind == sk_class && scope.assoc_type && scope.assoc_type->header.symbol)
    diag_remark_with_symbol_at(ec_local_pragma_pack, position, scope.assoc_type->header.symbol);
}

/* "push" or "pop" with an optional name; true when the value changed. */
bool push_or_pop(bool pop) {
  if (pop && !pack_stack) diag_at(stack_message_severity(), ec_empty_pack_alignment_stack, &curr_token.start);
  get_token();
  const char* name = nullptr;
  bool found = false;
  // After "push" or "pop" and the comma, either a name or the integer may come. An integer is left
  // current for the handler, so in "push, 4" `name` stays null.
  if (curr_token.code != tok_rparen && expect_token_or_diag(tok_comma, ec_exp_comma) &&
      curr_token.code == tok_identifier) {
    name = curr_token.locator.identifier->spelling;
    if (pop && pack_stack) {
      if (pack_stack_entry* entry = find_pack_entry(name)) {
        // The named entry itself is popped further down. With 8 current, "push, a, 4", "push, b,
        // 2" and "pop, a" drop b, then take a's saved 8.
        pop_entries_above(entry);
        found = true;
      } else {
        diag_with_string_at(stack_message_severity(), ec_not_found_on_pack_alignment_stack, &curr_token.start, name);
      }
    }
    get_token();
    if (curr_token.code != tok_rparen) expect_token_or_diag(tok_comma, ec_exp_comma);
  }
  if (!pop) {
    // Saves the old value before the handler reads a new one: with 8 current, "push, 4" stores 8
    // and then sets 4.
    push_pack_entry(name, curr_pack_value);
    return true;
  }
  // With a name that was not found, GNU mode still pops the top entry after its warning; other
  // modes leave the value and the stack alone.
  if (!pack_stack || (name && !found && !gnu_layout_mode())) return false;
  // Read before the pop, which makes the next entry the top.
  curr_pack_value = pack_stack->value;
  pop_pack_entry();
  return true;
}

}  // namespace

uint8_t curr_pack_alignment() { return curr_pack_value ? curr_pack_value : layout_config.default_packing_alignment; }

uint8_t current_pack_value() { return curr_pack_value; }

void save_pack_state(uint8_t value, saved_pack_state* saved) {
  saved->value = curr_pack_value;
  saved->top = pack_stack;
  // For an instantiated class only the copy in `saved` is made: the value and stack in force stay.
  // Otherwise the stack starts out empty, so a pop inside cannot reach entries pushed outside.
  bool in_instantiated_class = scope_depth >= 0 && scope_stack[scope_depth].kind == sk_class &&
                               scope_stack[scope_depth].instantiation_info != nullptr;
  if (in_instantiated_class) return;
  curr_pack_value = value;
  pack_stack = nullptr;
}

void restore_pack_state(const saved_pack_state& saved) {
  curr_pack_value = saved.value;
  pack_stack = saved.top;
}

void push_pack_entry(const char* name, uint8_t value) {
  pack_stack_entry* entry = free_pack_entries;
  if (entry)
    free_pack_entries = entry->next;
  else
    entry = static_cast<pack_stack_entry*>(alloc_in_region(0, sizeof(pack_stack_entry)));
  entry->name = name ? alloc_il_string(0, name) : nullptr;
  entry->value = value;
  entry->next = pack_stack;
  pack_stack = entry;
}

// The entry goes to the free list, where push_pack_entry() looks before it allocates. An empty
// stack is left as it is.
void pop_pack_entry() {
  pack_stack_entry* entry = pack_stack;
  if (!entry) return;
  pack_stack = entry->next;
  entry->next = free_pack_entries;
  free_pack_entries = entry;
}

pack_stack_entry* find_pack_entry(const char* name) {
  if (!name) return pack_stack;
  // Searching from the top makes the latest of several entries with one name win; unnamed entries
  // never match a name.
  for (pack_stack_entry* entry = pack_stack; entry; entry = entry->next)
    if (entry->name && std::strcmp(entry->name, name) == 0) return entry;
  return nullptr;
}

uint8_t pack_entry_value(const pack_stack_entry* entry) { return entry->value; }

void pack_pragma_handler(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  raise_stop_tokens(+1);
  bool gnu = gnu_layout_mode();
  bool changed = false;
  bool show = false;
  bool quiet_end = false;
  bool opened = curr_token.code == tok_lparen;
  if (opened) {
    get_token();
  } else {
    diag_at(gnu ? ds_warning : ds_error, ec_exp_lparen, &curr_token.start);
    // Outside GNU mode a missing "(" ends the reading here, and `quiet_end` keeps the missing ")"
    // from being reported as well.
    quiet_end = !gnu;
  }
  if (opened || gnu) {
    bool anything = false;
    if (is_word("push") || is_word("pop")) {
      // The word is compared before the call, because push_or_pop() moves on to the next token.
      changed = push_or_pop(is_word("pop"));
      anything = true;
    } else if (is_word("show")) {
      show_pack_value();
      get_token();
      show = anything = true;
    }
    // This also takes the integer after "push" or "pop", so "pop, 4" restores the saved value and
    // then replaces it with 4.
    if (curr_token.code == tok_int_constant) {
      curr_pack_value = read_pack_value();
      changed = true;
      get_token();
    } else if (curr_token.code == tok_rparen) {
      // Only an empty "()" resets the value; "(push)" and "(pop)" also arrive at ")" but keep what
      // push_or_pop() left.
      if (!anything) {
        curr_pack_value = 0;
        changed = true;
      }
    } else if (!show) {
      diag_error_then_recover(ec_exp_int_constant);
      quiet_end = true;
    }
  }
  // Must be reached on every path after the +1, so nothing above returns early.
  raise_stop_tokens(-1);
  if (curr_token.code == tok_rparen) {
    get_token();
  } else if (!quiet_end) {
    diag_at(gnu ? ds_warning : ds_error, ec_exp_rparen, &curr_token.start);
    quiet_end = !gnu;
  }
  if (changed) report_local_effect(&pragma->position);
  end_rescan_of_pragma_tokens(quiet_end);
}

void clear_pack_free_list() { free_pack_entries = nullptr; }

void reset_pack_state() {
  curr_pack_value = 0;
  pack_stack = nullptr;
}

// The free list is not registered: its entries belong to no unit's stack and can be reused by the
// next.
void register_pack_variables() {
  f_register_trans_unit_variable(&curr_pack_value, sizeof curr_pack_value, 0);
  f_register_trans_unit_variable(&pack_stack, sizeof pack_stack, 0);
}
