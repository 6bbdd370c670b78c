/* The initializations a constructor body starts with: its mem-initializer list (`: v(a), w()`)
   read against the class's data members, one record per member initialized, in declaration
   order, and the default construction of the members of classes with constructors that the list
   leaves out; the const and reference members that nothing initializes are reported. A
   destructor's list holds the destructions of its members, last member first. */
#include "compiler_core/parser/tqf/func_def/function_definitions.h"

#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

namespace {

constexpr uint8_t cik_member = 2;
constexpr int32_t note_const_member = 419;
constexpr int32_t note_reference_member = 420;

type_entry* class_of_member(const routine_entry* routine) {
  symbol_entry* symbol = routine->header.symbol;
  if (!symbol || !(symbol->flags_a & sfa_class_member)) diag_internal_error("process_ctor_initializers: no class");
  return f_skip_typerefs(static_cast<type_entry*>(symbol->parent));
}

/* The class supplement of a member's class (or its array's element class); null for others. */
class_symbol_supplement* member_class_info(type_entry* type) {
  type_entry* target = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!is_class_kind(target->kind) || !target->header.symbol) return nullptr;
  return target->header.symbol->word2.class_info;
}

bool array_of_no_elements(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_array && skipped->size == 0;
}

/* A member the constructor must construct when the list leaves it out: its class has
   constructors, or, with exceptions, a destructor that must run if a later member throws. */
bool needs_implicit_construction(type_entry* type) {
  class_symbol_supplement* info = member_class_info(type);
  if (!info || array_of_no_elements(type)) return false;
  return info->constructor || (type_language.exceptions_enabled && info->destructor);
}

dynamic_init* implicit(dynamic_init* record) {
  if (record) record->flags[2] |= dif2_implicit;
  return record;
}

void refuse_bases(type_entry* class_type) {
  if (class_type->class_type.supplement && class_type->class_type.supplement->base_classes)
    not_built_yet("process_ctor_initializers: base classes");
}

/* 292 names the written name and the class. */
void report_not_a_member(const id_locator& locator, type_entry* class_type) {
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = locator.identifier->spelling;
  diag_fill_ins.types[0] = class_type;
  issue_diagnostic(ec_not_a_field_or_base_class, &locator.position, ds_error, dk_plain, -1);
}

/* The fields of the class in declaration order, each with what the list initializes it with. */
struct member_slot {
  field_entry* field;
  ctor_init* record;
};

class mem_initializer_list {
public:
  explicit mem_initializer_list(type_entry* class_type) : class_type_(class_type) {
    for (field_entry* field = class_type->class_type.fields; field; field = field->next)
      slots_.push_back({field, nullptr});
  }

  void read() {
    get_token();
    stop_token_set& stops = curr_stop_tokens();
    ++stops.counts[tok_lbrace];
    ++stops.counts[tok_comma];
    for (;;) {
      scan_mem_initializer();
      if (curr_token.code != tok_comma) break;
      get_token();
    }
    --stops.counts[tok_lbrace];
    --stops.counts[tok_comma];
  }

  /* The records in initialization order, the default constructions of the members left out
     among them; the const and reference members left out go to `*uninitialized`. */
  ctor_init* records(std::vector<field_entry*>* uninitialized, const source_position& position) {
    ctor_init* head = nullptr;
    ctor_init** tail = &head;
    for (member_slot& slot : slots_) {
      if (!slot.record && !type_is_union(class_type_) && needs_explicit_initialization(slot.field->type))
        uninitialized->push_back(slot.field);
      else if (!slot.record && needs_implicit_construction(slot.field->type))
        slot.record = implicit_record(slot.field, position);
      if (!slot.record) continue;
      *tail = slot.record;
      tail = &slot.record->next;
    }
    return head;
  }

private:
  /* A reference, or a const object that its class's constructor does not initialize. */
  static bool needs_explicit_initialization(type_entry* type) {
    if (type_is_reference(type)) return true;
    if (!(cumulative_type_qualifiers(type, false).qualifiers & tq_const)) return false;
    class_symbol_supplement* info = member_class_info(type);
    return !info || !info->constructor;
  }

  static ctor_init* implicit_record(field_entry* field, const source_position& position) {
    dynamic_init* construction = implicit(default_construction(field->type, position));
    if (!construction) return nullptr;
    ctor_init* record = alloc_ctor_init(cik_member);
    record->target = field;
    record->init = construction;
    return record;
  }

  member_slot* slot_of(const symbol_entry* symbol) {
    for (member_slot& slot : slots_)
      if (slot.field == symbol->value.field) return &slot;
    return nullptr;
  }

  void scan_mem_initializer() {
    if (curr_token.code == tok_lparen) not_built_yet("scan_mem_initializer: base class initializers without a name");
    if (!figis(0, nullptr)) {
      diag_error_then_recover(ec_exp_identifier);
      return;
    }
    id_locator locator = curr_token.locator;
    locator.position = curr_token.start;
    get_token();
    if (locator.name_flags & (gnf_qualified | gnf_global_qualified)) {
      diag_at(ds_error, ec_qualified_name_not_allowed, &locator.position);
      skip_parenthesized_value();
      return;
    }
    symbol_entry* found = lookup_in_class(&locator, class_type_, 0);
    if (found && found->kind != sk_field) not_built_yet("scan_mem_initializer: base classes and members of anonymous members");
    member_slot* slot = found ? slot_of(found) : nullptr;
    if (!slot) {
      report_not_a_member(locator, class_type_);
      skip_parenthesized_value();
      return;
    }
    if (slot->record) {
      diag_with_symbol_at(ds_error, ec_member_already_initialized, &locator.position, found);
      skip_parenthesized_value();
      return;
    }
    if (type_is_union(class_type_) && union_member_seen_) {
      diag_at(ds_error, ec_union_already_initialized, &locator.position);
      skip_parenthesized_value();
      return;
    }
    union_member_seen_ = true;
    ctor_init* record = alloc_ctor_init(cik_member);
    record->target = slot->field;
    record->range.start = locator.position;
    record->init = scan_value(slot->field, &record->range);
    check_order(slot, found, locator.position);
    slot->record = record;
  }

  /* "(" value ")" or "()"; the member's initialization. */
  dynamic_init* scan_value(field_entry* field, source_range* range) {
    if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return nullptr;
    class_symbol_supplement* info = member_class_info(field->type);
    bool constructed = info && info->constructor;
    if (curr_token.code == tok_rparen) {
      range->end = curr_token.end;
      get_token();
      if (type_is_reference(field->type)) {
        diag_at(ds_error, ec_default_init_of_reference, &range->start);
        return nullptr;
      }
      dynamic_init* construction = constructed ? default_construction(field->type, range->start) : nullptr;
      return construction ? construction : alloc_dynamic_init(dik_zero);
    }
    if (constructed) not_built_yet("scan_mem_initializer: constructor calls of members");
    decl_parse_state state;
    init_decl_parse_state(&state, range->start);
    dynamic_init* dynamic = nullptr;
    constant_entry* constant = scan_direct_scalar_initializer(false, field->type, &state, &dynamic, range);
    if (dynamic || !constant) return dynamic;
    dynamic_init* record = alloc_dynamic_init(dik_constant);
    record->constant = constant;
    return record;
  }

  void skip_parenthesized_value() {
    if (curr_token.code != tok_lparen) return;
    flush_until_matching_token();
    consume_token_if(tok_rparen);
  }

  /* Members are initialized in declaration order whatever the list says; the first item out
     of that order is remarked once. */
  void check_order(member_slot* slot, symbol_entry* symbol, const source_position& position) {
    if (last_ && slot < last_ && !order_reported_) {
      diag_with_symbols_at(ds_remark, ec_out_of_order_ctor_init, &position, symbol, last_symbol_);
      order_reported_ = true;
    }
    if (!last_ || slot > last_) {
      last_ = slot;
      last_symbol_ = symbol;
    }
  }

  type_entry* class_type_;
  std::vector<member_slot> slots_;
  member_slot* last_ = nullptr;
  symbol_entry* last_symbol_ = nullptr;
  bool order_reported_ = false;
  bool union_member_seen_ = false;
};

void report_uninitialized(const std::vector<field_entry*>& members, type_entry* class_type) {
  if (members.empty()) return;
  bool reference = false;
  for (field_entry* field : members) reference |= type_is_reference(field->type);
  diag_severity severity = reference ? ds_error : ds_discretionary_error;
  open_diag_group_with_type_at(severity, ec_missing_initializer_on_fields, &curr_token.start, class_type);
  for (field_entry* field : members)
    add_diag_group_note_with_symbol(type_is_reference(field->type) ? note_reference_member : note_const_member,
                                    field->header.symbol);
  close_diag_group();
}

}  // namespace

ctor_init* process_ctor_initializers(routine_entry* constructor, bool has_initializer_list) {
  type_entry* class_type = class_of_member(constructor);
  if (!has_initializer_list) not_built_yet("process_ctor_initializers: implicitly generated constructors");
  refuse_bases(class_type);
  mem_initializer_list list(class_type);
  if (curr_token.code == tok_colon) list.read();
  std::vector<field_entry*> uninitialized;
  ctor_init* records = list.records(&uninitialized, curr_token.start);
  report_uninitialized(uninitialized, class_type);
  return records;
}

ctor_init* make_implicit_destruction_list(routine_entry* destructor) {
  type_entry* class_type = class_of_member(destructor);
  refuse_bases(class_type);
  ctor_init* head = nullptr;
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    class_symbol_supplement* info = member_class_info(field->type);
    if (!info || !info->destructor || array_of_no_elements(field->type)) continue;
    type_entry* member_class = f_skip_typerefs(type_or_innermost_element_type(field->type));
    routine_entry* member_destructor = destructor_for(member_class, &curr_token.start, nullptr);
    if (!member_destructor) continue;
    dynamic_init* destruction = implicit(alloc_dynamic_init(dik_none));
    destruction->routine = member_destructor;
    ctor_init* record = alloc_ctor_init(cik_member);
    record->target = field;
    record->init = destruction;
    // Members are destroyed last first.
    record->next = head;
    head = record;
  }
  return head;
}
