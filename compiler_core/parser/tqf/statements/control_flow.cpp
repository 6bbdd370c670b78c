/* The control-flow descriptors of a function body: blocks that record nothing of interest are
   dropped as they close; a goto resolved against its label, and a switch label at the end of
   its switch body, report the initializations they bypass and the protected blocks they
   enter. */
#include "compiler_core/parser/tqf/statements/control_flow.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/statements/jump_lifetimes.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>
#include <set>
#include <unordered_map>

// Keeps a doubly linked list of descriptors in source order and uses it to check each jump once
// both its ends are known. A new descriptor finds its enclosing block from the tail of the list,
// so blocks must be closed in nesting order. A goto seen before its label waits on a chain, held
// per label or by the caller for break and continue, and the label's definition resolves the whole
// chain. Closing a block reports on waiting switch labels and drops what later jumps cannot need.
// Dropped descriptors go to a free list, from which new ones are taken first.
control_flow_descr* control_flow_head = nullptr;
control_flow_descr* control_flow_tail = nullptr;
control_flow_descr* control_flow_fixups = nullptr;

namespace {

control_flow_descr* free_descriptors = nullptr;

/* A label's descriptor once it is defined, and until then the gotos waiting for it. */
struct label_flow {
  control_flow_descr* descriptor;
  control_flow_descr* waiting_gotos;
};
// A label gets its entry, with both pointers null, the first time a goto or the label itself asks
// for it. The pointers lead into the descriptor list, so the map has to be emptied along with that
// list.
std::unordered_map<label_entry*, label_flow> label_flows;

/* The notes of message 546: an object, a variable-length array, the evaluation of a
   variable-length array dimension. */
constexpr int32_t note_object = 547;
constexpr int32_t note_vla = 1033;
constexpr int32_t note_vla_dimension = 895;

// The kinds of block that a jump may leave but not enter.
constexpr uint8_t protecting_flags = cbf_handler | cbf_try | cbf_statement_expression;

// Leaves the descriptor's own links as they were. Callers that go on walking read the neighbour
// first, since free_descr overwrites next.
void unlink(control_flow_descr* descr) {
  if (descr->previous) descr->previous->next = descr->next;
  else control_flow_head = descr->next;
  if (descr->next) descr->next->previous = descr->previous;
  else control_flow_tail = descr->previous;
}

// Takes a descriptor that is off the list: either unlinked just before or never appended.
void free_descr(control_flow_descr* descr) {
  descr->next = free_descriptors;
  free_descriptors = descr;
}

void append(control_flow_descr* descr) {
  descr->previous = control_flow_tail;
  descr->next = nullptr;
  if (control_flow_tail) control_flow_tail->next = descr;
  else control_flow_head = descr;
  control_flow_tail = descr;
}

/* The block start that encloses a new descriptor. */
control_flow_descr* enclosing_block_of_tail() {
  // A block start at the tail is still open and is itself the answer. A block end carries the
  // parent of the block it closed, so after "{ { }" the answer is the outer block.
  if (!control_flow_tail) return nullptr;
  if (control_flow_tail->kind == cfk_block_start) return control_flow_tail;
  return control_flow_tail->parent;
}

/* Messages about bypassed initializations, grouped while the severity stays the same. */
class bypass_report {
public:
  explicit bypass_report(const source_position& position) : position_(position) {}
  bypass_report(const bypass_report&) = delete;
  bypass_report& operator=(const bypass_report&) = delete;
  ~bypass_report() {
    // Closes the last group on whichever path the scan ends.
    if (open_) close_diag_group();
  }

  void add(const control_flow_descr* initialization) {
    bool vla = initialization->init_flags & cif_vla;
    auto variable = static_cast<variable_entry*>(initialization->chain);
    // A variable without an initializer, or with a constant or zero one, is not reported; a
    // variable-length array is, whatever its initializer.
    if (!vla && variable && (variable->init_kind == vik_none || variable->init_kind == vik_constant || variable->init_kind == vik_zero)) return;
    diag_severity severity = vla ? ds_error : (cplusplus_mode() ? cplusplus_severity(initialization, variable) : ds_warning);
    if (severity == ds_note) return;
    // A group has one severity, so a change closes it. Two warnings followed by an error give a
    // first group with two notes and a second with one.
    if (open_ && severity != severity_) {
      close_diag_group();
      open_ = false;
    }
    if (!open_) {
      open_diag_group_at(severity, ec_branch_past_initialization, &position_);
      open_ = true;
      severity_ = severity;
    }
    // Without a symbol there is nothing to name, so the note points at the place of the
    // initialization instead.
    symbol_entry* symbol = variable ? variable->header.symbol : nullptr;
    if (!symbol) add_diag_group_note_with_position(note_vla_dimension, &initialization->position);
    else add_diag_group_note_with_symbol(vla ? note_vla : note_object, symbol);
  }

private:
  /* Skipping the construction of a class object is an error; of anything else only a
     warning, unless the strict dialect says otherwise. */
  static diag_severity cplusplus_severity(const control_flow_descr* initialization, variable_entry* variable) {
    // An array counts by its innermost element type, so an array of class objects is an error too.
    // An initialization recorded without a statement has a null link and does not take this
    // branch.
    if (initialization->link && variable && type_is_class(type_or_innermost_element_type(variable->type)))
      return ds_error;
    return strict_severity_or(ds_warning);
  }
  source_position position_;
  bool open_ = false;
  diag_severity severity_ = ds_warning;
};

/* Whether the jump from `jump_block` to a target in `target_block` enters a handler, a try
   block or a statement expression; reported at `position`. */
bool branch_enters_protected_block(const control_flow_descr* jump_block, const control_flow_descr* target_block,
                                   const source_position& position) {
  // The flag is inherited from enclosing blocks, so an unprotected target is dismissed without
  // walking the parents.
  if (!target_block || !target_block->goto_protected) return false;
  const control_flow_descr* protecting = target_block;
  while (protecting && !(protecting->block_flags & protecting_flags)) protecting = protecting->parent;
  // Testing the innermost protecting block is enough: if it encloses the jump, so does every block
  // around it.
  if (!protecting || control_flow_encloses(protecting, jump_block)) return false;
  int32_t message;
  if (protecting->block_flags & cbf_handler) message = ec_branch_into_handler;
  else if (protecting->block_flags & cbf_try) message = ec_branch_into_try_block;
  else message = ec_branch_into_statement_expr;
  diag_at(ds_error, message, &position);
  return true;
}

/* The initializations a jump to the label descriptor bypasses, scanned from `first`: those
   whose block encloses the label; for a backward jump (`from` given) only in the blocks it
   enters. */
void report_bypassed_initializations(const control_flow_descr* from, const control_flow_descr* label,
                                     const control_flow_descr* first, const source_position& position) {
  bypass_report report(position);
  for (const control_flow_descr* descr = first; descr && descr != label; descr = descr->next) {
    // A block that closed before the label does not enclose it, so its objects are not bypassed.
    // In "goto L; { T a = f(); } T b = g(); L:" only b can be reported.
    if (descr->kind != cfk_initialization || !control_flow_encloses(descr->parent, label->parent)) continue;
    if (from && control_flow_encloses(descr->parent, from->parent)) continue;
    report.add(descr);
  }
}

// Resolves one goto, or for a forward jump the whole waiting chain. The chain has the newest goto
// first, so recursing before the work handles the gotos in source order. A goto that enters a
// protected block gets that one error and none of the later steps.
void resolve_goto(control_flow_descr* label_descr, control_flow_descr* goto_descr, bool forward) {
  if (forward && goto_descr->chain) resolve_goto(label_descr, static_cast<control_flow_descr*>(goto_descr->chain), true);
  if (branch_enters_protected_block(goto_descr->parent, label_descr->parent, goto_descr->position)) return;
  if (forward) {
    report_bypassed_initializations(nullptr, label_descr, goto_descr->next, goto_descr->position);
  } else {
    /* Backward: from the start of the outermost block the jump enters. */
    const control_flow_descr* entered = nullptr;
    // Walks outwards and overwrites the result, so the outermost entered block remains. With the
    // goto in A and the label in C inside B inside A, it takes C, then B, and A is left out
    // because it encloses the goto. If no block is entered, nothing is scanned.
    for (const control_flow_descr* block = label_descr->parent; block; block = block->parent)
      if (!control_flow_encloses(block, goto_descr->parent)) entered = block;
    if (entered) report_bypassed_initializations(goto_descr, label_descr, entered, goto_descr->position);
  }
  if (cplusplus_mode()) {
    auto jump = static_cast<statement_entry*>(goto_descr->link);
    auto target = static_cast<statement_entry*>(label_descr->link);
    // Narrows the goto's lifetime to one shared with the label. Both statements must have their
    // lifetime in part_b before this runs.
    jump->part_b = common_object_lifetime(static_cast<object_lifetime*>(jump->part_b),
                                          static_cast<object_lifetime*>(target->part_b));
  }
  if (vlas_released_explicitly()) release_vlas_for_goto(goto_descr, label_descr, forward);
}

label_flow& flow_of(label_entry* label) { return label_flows[label]; }

/* At the end of a switch body: the initializations that each waiting switch label bypasses,
   reported at the body's start; the labels stop waiting. */
void report_switch_label_bypasses(control_flow_descr* body) {
  // Keeps an object from being reported once per label. In "switch (x) { T a = f(); case 1: T b =
  // g(); case 2: ; }" case 1 gives a, and case 2 scans a and b but adds only b.
  std::set<const control_flow_descr*> reported;
  bypass_report report(body->position);
  for (control_flow_descr* label = body->next; label;) {
    // Read before the label is freed, because freeing reuses next for the free list.
    control_flow_descr* next = label->next;
    if (label->kind == cfk_switch_label) {
      for (const control_flow_descr* descr = body->next; descr != label; descr = descr->next)
        if (descr->kind == cfk_initialization && control_flow_encloses(descr->parent, label->parent) &&
            reported.insert(descr).second)
          report.add(descr);
      unlink(label);
      free_descr(label);
    }
    label = next;
  }
  // With the chain cleared, the trimming of an enclosing block can walk past this block start.
  body->chain = nullptr;
}

/* Descriptors of a closing block that nothing will ask about any more, walking back from the
   tail to the point where a label could still be jumped to. */
void trim_closed_block(control_flow_descr* start) {
  // Initializations after the last label of a closed block no longer matter: later labels lie
  // outside the block, and a jump back to an earlier label scans only up to that label. The walk
  // therefore stops at the first label it meets, and gotos and block ends stay in place.
  for (control_flow_descr* descr = control_flow_tail; descr && descr != start;) {
    control_flow_descr* previous = descr->previous;
    switch (descr->kind) {
      case cfk_label:
      case cfk_switch_label: return;
      case cfk_block_start:
        if ((descr->block_flags & cbf_contains_label) || descr->chain) return;
        break;
      case cfk_initialization:
        // A variable-length array is kept when its block holds a goto.
        if (!(descr->init_flags & cif_vla) || !descr->parent->goto_count) {
          unlink(descr);
          free_descr(descr);
        }
        break;
      default: break;
    }
    descr = previous;
  }
}

void add_block_end(control_flow_descr* end) {
  auto start = static_cast<control_flow_descr*>(end->link);
  // Must come first, while the contents of the block are still on the list.
  if (cplusplus_mode()) fixup_curr_block_labels_and_gotos(start);
  // Nothing was recorded inside, so start and end both disappear.
  if (control_flow_tail == start) {
    unlink(start);
    free_descr(start);
    free_descr(end);
    return;
  }
  // Label marks and goto counts are set on the enclosing blocks as well, so an outer block is not
  // emptied while a goto or label in a nested one is still on record.
  bool keep = (start->block_flags & (cbf_contains_label | cbf_contains_vla)) || start->chain || start->goto_count;
  if (!keep) {
    while (control_flow_tail != start) {
      control_flow_descr* last = control_flow_tail;
      unlink(last);
      free_descr(last);
    }
    unlink(start);
    free_descr(start);
    free_descr(end);
    return;
  }
  start->link = end;
  start->block_flags &= uint8_t(~cbf_unchecked_initializations);
  // Has to precede the trimming, which would free initializations these labels must be checked
  // against.
  if ((start->block_flags & cbf_switch_body) && start->chain) report_switch_label_bypasses(start);
  trim_closed_block(start);
  // Gives the end the outer block as parent, so the descriptor added next is placed in that outer
  // block.
  end->parent = start->parent;
  append(end);
}

}  // namespace

// A block encloses itself, and a null inner is enclosed by nothing.
bool control_flow_encloses(const control_flow_descr* block, const control_flow_descr* inner) {
  for (; inner; inner = inner->parent)
    if (inner == block) return true;
  return false;
}

control_flow_descr* alloc_control_flow_descr(uint8_t kind) {
  if (kind > cfk_block_end) diag_internal_error("alloc_control_flow_descr: bad kind");
  control_flow_descr* descr = free_descriptors;
  if (descr) free_descriptors = descr->next;
  else descr = static_cast<control_flow_descr*>(alloc_in_region(0, sizeof(control_flow_descr)));
  // Recycled descriptors hold old links and flags; clearing makes them equal to new ones, and
  // other code counts on null chains and zero counts.
  std::memset(static_cast<void*>(descr), 0, sizeof *descr);
  descr->kind = kind;
  descr->position = curr_token.start;
  return descr;
}

void add_control_flow_descr(control_flow_descr* descr) {
  // The first descriptor keeps a null parent and skips the checks below. Those use the parent
  // without testing it, so the list has to begin with a block start.
  if (!control_flow_head) {
    append(descr);
    return;
  }
  if (descr->kind == cfk_block_end) {
    add_block_end(descr);
    return;
  }
  control_flow_descr* parent = enclosing_block_of_tail();
  descr->parent = parent;
  switch (descr->kind) {
    case cfk_block_start:
      // A nested block inside a switch body takes over the unchecked mark, because a switch label
      // looks only at its immediate block. In "switch (x) { T a = f(); { case 1: ; } }" the inner
      // block is marked on account of a. A new switch body starts without the mark.
      if (!(descr->block_flags & cbf_switch_body) && (parent->block_flags & (cbf_switch_body | cbf_in_switch_body)))
        descr->block_flags |= uint8_t(cbf_in_switch_body | (parent->block_flags & cbf_unchecked_initializations));
      descr->goto_protected |= parent->goto_protected;
      break;
    case cfk_initialization:
      if (descr->init_flags & cif_vla) parent->block_flags |= cbf_contains_vla;
      else if (!parent->parent && !parent->goto_count) {
        free_descr(descr);
        return;
      }
      parent->block_flags |= cbf_unchecked_initializations;
      break;
    case cfk_label:
      // Stops at the first marked block, since marking always runs to the outermost block and its
      // parents are therefore marked already.
      for (control_flow_descr* block = parent; block && !(block->block_flags & cbf_contains_label); block = block->parent)
        block->block_flags |= cbf_contains_label;
      break;
    case cfk_goto:
      // Counts have to reach every enclosing block, so this walk has no early stop.
      for (control_flow_descr* block = parent; block; block = block->parent) ++block->goto_count;
      break;
    default: assertion_failed("add_control_flow_descr:", "bad kind");
  }
  append(descr);
}

void remove_control_flow_descr(control_flow_descr* descr) {
  unlink(descr);
  free_descr(descr);
}

control_flow_descr* add_block_start_descr(uint8_t block_flags, object_lifetime* lifetime) {
  control_flow_descr* start = alloc_control_flow_descr(cfk_block_start);
  start->block_flags = block_flags;
  start->lifetime = lifetime;
  // Set before adding, which merges in the parent's protection.
  start->goto_protected = block_flags & protecting_flags;
  add_control_flow_descr(start);
  return start;
}

void add_block_end_descr(control_flow_descr* start) {
  // Accepts null, so a caller that opened no block may still call this.
  if (!start) return;
  control_flow_descr* end = alloc_control_flow_descr(cfk_block_end);
  end->link = start;
  add_control_flow_descr(end);
}

void add_initialization_descr(statement_entry* statement, void* entity, uint8_t init_flags) {
  control_flow_descr* descr = alloc_control_flow_descr(cfk_initialization);
  descr->link = statement;
  descr->chain = entity;
  descr->init_flags = init_flags;
  add_control_flow_descr(descr);
}

void add_initialization_descr_for_entity(void* entity) { add_initialization_descr(nullptr, entity, 0); }

void record_goto_or_label(const source_position& position, statement_entry* statement) {
  auto label = static_cast<label_entry*>(statement->part_a);
  label_flow& flow = flow_of(label);
  if (statement->kind == stmk_label) {
    control_flow_descr* descr = alloc_control_flow_descr(cfk_label);
    descr->position = position;
    descr->link = statement;
    add_control_flow_descr(descr);
    flow.descriptor = descr;
    // The chain is detached from the label before it is resolved, so no goto is resolved twice.
    // Later gotos find the descriptor set and take the backward path.
    control_flow_descr* waiting = flow.waiting_gotos;
    flow.waiting_gotos = nullptr;
    if (waiting) resolve_goto(descr, waiting, true);
    return;
  }
  control_flow_descr* descr = alloc_control_flow_descr(cfk_goto);
  descr->position = position;
  descr->link = statement;
  add_control_flow_descr(descr);
  if (flow.descriptor) {
    resolve_goto(flow.descriptor, descr, false);
    return;
  }
  // No descriptor yet means a forward jump: the goto joins the front of the chain until its label
  // is defined.
  descr->chain = flow.waiting_gotos;
  flow.waiting_gotos = descr;
}

void add_switch_label_descr(case_entry* entry, const source_position& position) {
  control_flow_descr* descr = alloc_control_flow_descr(cfk_switch_label);
  descr->position = position;
  descr->link = entry;
  control_flow_descr* parent = enclosing_block_of_tail();
  // Sets the parent and appends by itself, since add_control_flow_descr rejects this kind.
  descr->parent = parent;
  const control_flow_descr* body = parent;
  while (body && !(body->block_flags & cbf_switch_body)) body = body->parent;
  if (!body) assertion_failed("add_switch_label_descr:", "no switch body");
  // Control reaches a switch label from the head of the switch, so the jump is taken to start in
  // the block around the body and is reported at the body's position.
  bool entered = branch_enters_protected_block(body->parent, parent, body->position);
  // Without an initialization since the last recorded label there is nothing new to bypass, so no
  // descriptor is kept.
  if (entered || !(parent->block_flags & cbf_unchecked_initializations)) {
    free_descr(descr);
    return;
  }
  for (control_flow_descr* block = parent;; block = block->parent) {
    // Clears the mark from here out to the switch body. In "case 1: case 2:" the second label
    // finds it cleared and is dropped, until another initialization sets it again.
    block->block_flags &= uint8_t(~cbf_unchecked_initializations);
    if (block->block_flags & cbf_switch_body) {
      if (!block->chain) block->chain = descr;
      break;
    }
  }
  append(descr);
}

void define_compiler_label(control_flow_descr* gotos, label_entry* label) {
  // Read before the label statement is added, as that may change the reachability.
  bool reachable_before = curr_reachability.reachable;
  statement_entry* statement = add_statement_of_kind(stmk_label, curr_token.start);
  statement->part_a = label;
  label->statement = statement;
  if (!reachable_before) statement->flags |= 0x01;
  // The lifetime must be in place before resolve_goto reads it. C without variable-length arrays
  // leaves here, matching record_compiler_goto, which records no gotos in that case.
  if (cplusplus_mode()) statement->part_b = innermost_block_object_lifetime(curr_object_lifetime);
  else if (!type_language.vla_enabled) return;
  control_flow_descr* descr = alloc_control_flow_descr(cfk_label);
  descr->link = statement;
  add_control_flow_descr(descr);
  // Every goto on the caller's chain came before this label, so all are resolved as forward jumps.
  if (gotos) resolve_goto(descr, gotos, true);
}

void record_compiler_goto(statement_entry* statement, control_flow_descr** gotos) {
  // Neither lifetimes nor bypassed arrays matter in this mode, so the caller's chain stays as it
  // was.
  if (!cplusplus_mode() && !type_language.vla_enabled) return;
  control_flow_descr* descr = alloc_control_flow_descr(cfk_goto);
  descr->link = statement;
  add_control_flow_descr(descr);
  descr->chain = *gotos;
  *gotos = descr;
}

void clear_control_flow_lists() {
  while (control_flow_head) remove_control_flow_descr(control_flow_head);
  // Fixups are linked through next alone and are not on the main list, so they are freed without
  // unlinking.
  while (control_flow_fixups) {
    control_flow_descr* next = control_flow_fixups->next;
    free_descr(control_flow_fixups);
    control_flow_fixups = next;
  }
  // The entries point to descriptors that have just been freed and may be reused for the next
  // function.
  label_flows.clear();
}

// Forgets every pointer without returning anything to the free list, and drops that list too, so
// the next descriptor is allocated from the region again.
void reset_control_flow_descriptors() {
  control_flow_head = control_flow_tail = control_flow_fixups = nullptr;
  free_descriptors = nullptr;
  label_flows.clear();
}
