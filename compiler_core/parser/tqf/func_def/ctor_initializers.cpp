/* The initializations a constructor body starts with: its mem-initializer list (`: B(a), v(a),
   w()`) read against the class's bases and data members, one record per base or member
   initialized, in the order of initialization (virtual bases, direct bases, then the members in
   declaration order), and the default construction of the bases and members of classes with
   constructors that the list leaves out; the const and reference members that nothing
   initializes are reported. A destructor's list holds the destructions of its members, last
   member first, then of its bases. */
#include "compiler_core/parser/tqf/func_def/function_definitions.h"

#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/default_arguments.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/array_element_counts.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

namespace {

constexpr int32_t note_const_member = 419;
constexpr int32_t note_reference_member = 420;
// GNU C++ before 3.4 let a constructor leave const members uninitialized with a warning.
constexpr uint32_t gnu_version_uninitialized_const_error = 30400;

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

dynamic_init* implicit(dynamic_init* record) {
  if (record) record->flags[2] |= dif2_implicit;
  return record;
}

base_class_entry* bases_of(type_entry* class_type) {
  return class_type->class_type.supplement ? class_type->class_type.supplement->base_classes : nullptr;
}

/* The class's virtual base record for `base` and, first, those of the virtual bases of
   `base`'s class: a depth-first walk finishes a virtual base's own virtual bases before it. */
template <class Visit>
void visit_virtual_base(type_entry* class_type, base_class_entry* base, std::vector<base_class_entry*>* done,
                        Visit& visit) {
  for (base_class_entry* seen : *done)
    if (seen == base) return;
  for (base_class_entry* inner = bases_of(f_skip_typerefs(base->base_class_type)); inner; inner = inner->next)
    if (inner->base_flags & bcf_virtual)
      if (base_class_entry* record = find_base_class_of_kind(class_type, inner->base_class_type, true))
        visit_virtual_base(class_type, record, done, visit);
  done->push_back(base);
  visit(base);
}

/* The bases a constructor of the class initializes, of one kind: its virtual bases (direct or
   not, in the order of a depth-first left-to-right walk), or its direct non-virtual bases. */
template <class Visit>
void for_each_initialized_base(type_entry* class_type, uint8_t kind, Visit visit) {
  std::vector<base_class_entry*> done;
  for (base_class_entry* base = bases_of(class_type); base; base = base->next) {
    bool is_virtual = base->base_flags & bcf_virtual;
    if (kind == cik_virtual_base && is_virtual) visit_virtual_base(class_type, base, &done, visit);
    else if (kind != cik_virtual_base && !is_virtual && (base->base_flags & bcf_direct)) visit(base);
  }
}

/* 292 names the written name and the class. */
void report_not_a_member(const id_locator& locator, type_entry* class_type) {
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = locator.identifier->spelling;
  diag_fill_ins.types[0] = class_type;
  issue_diagnostic(ec_not_a_field_or_base_class, &locator.position, ds_error, dk_plain, -1);
}

/* A base or field of the class, with what the list initializes it with. */
struct member_slot {
  uint8_t kind;
  void* target; /* the base_class_entry or the field_entry */
  type_entry* type;
  symbol_entry* symbol; /* for messages: the field's, or the base class's */
  ctor_init* record;
  /* A member of an anonymous struct or union, which the list may name as the class's own; its
     slot follows the unnamed field that holds it. */
  bool in_anonymous_member = false;
};

/* The class whose member the field is. */
type_entry* class_holding(field_entry* field) { return static_cast<type_entry*>(field->header.parent_scope->assoc); }

/* Whether the nearest class that holds both fields, through anonymous members, is a union:
   then only one of them can be initialized. */
bool fields_share_union(field_entry* a, field_entry* b) {
  for (field_entry* outer_b = b; outer_b; outer_b = anonymous_holder_of(outer_b))
    for (field_entry* outer_a = a; outer_a; outer_a = anonymous_holder_of(outer_a))
      if (class_holding(outer_a) == class_holding(outer_b)) return type_is_union(class_holding(outer_a));
  return false;
}

class mem_initializer_list {
public:
  explicit mem_initializer_list(type_entry* class_type) : class_type_(class_type) {
    for (uint8_t kind : {cik_virtual_base, cik_direct_base})
      for_each_initialized_base(class_type, kind, [&](base_class_entry* base) {
        slots_.push_back({kind, base, base->base_class_type, base->base_class_type->header.symbol, nullptr});
      });
    for_each_declared_field(class_type, [&](field_entry* field) { add_field_slots(field, false); });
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

  /* The records in initialization order, the default constructions of the bases and members
     left out among them; the const and reference members left out go to `*uninitialized`. */
  ctor_init* records(std::vector<field_entry*>* uninitialized, const source_position& position) {
    ctor_init* head = nullptr;
    ctor_init** tail = &head;
    for (member_slot& slot : slots_) {
      bool member = slot.kind == cik_member;
      // The unnamed field's own initialization covers what the list leaves out of it.
      if (!slot.record && slot.in_anonymous_member) continue;
      if (!slot.record && member && !type_is_union(class_type_) && needs_explicit_initialization(slot.type))
        uninitialized->push_back(static_cast<field_entry*>(slot.target));
      else if (!slot.record && part_needs_construction(slot.type))
        slot.record = implicit_record(slot, position);
      if (!slot.record) continue;
      *tail = slot.record;
      tail = &slot.record->next;
    }
    return head;
  }

private:
  void add_field_slots(field_entry* field, bool in_anonymous_member) {
    slots_.push_back({cik_member, field, field->type, field->header.symbol, nullptr, in_anonymous_member});
    type_entry* type = f_skip_typerefs(field->type);
    class_supplement* supplement = is_class_kind(type->kind) ? type->class_type.supplement : nullptr;
    if (!supplement || supplement->anonymous_member_kind != amk_field || supplement->anonymous_member_object != field)
      return;
    for_each_declared_field(type, [&](field_entry* member) { add_field_slots(member, true); });
  }

  /* A reference, or a const object that its class's constructor does not initialize. */
  static bool needs_explicit_initialization(type_entry* type) {
    if (type_is_reference(type)) return true;
    if (!(cumulative_type_qualifiers(type, false).qualifiers & tq_const)) return false;
    class_symbol_supplement* info = member_class_info(type);
    return !info || !info->constructor;
  }

  static ctor_init* implicit_record(const member_slot& slot, const source_position& position) {
    dynamic_init* construction = implicit(part_construction(slot.type, position));
    if (!construction) return nullptr;
    ctor_init* record = alloc_ctor_init(slot.kind);
    record->target = slot.target;
    record->init = construction;
    return record;
  }

  member_slot* field_slot(const symbol_entry* symbol) {
    for (member_slot& slot : slots_)
      if (slot.kind == cik_member && slot.target == symbol->value.field) return &slot;
    return nullptr;
  }

  /* The slot of the base the class names; null after 286, 293 or 292. */
  member_slot* base_slot(type_entry* named, const id_locator& locator) {
    type_entry* base_type = f_skip_typerefs(named);
    for (member_slot& slot : slots_) {
      if (slot.kind == cik_member || f_skip_typerefs(slot.type) != base_type) continue;
      if (static_cast<base_class_entry*>(slot.target)->base_flags & bcf_ambiguous) break;
      return &slot;
    }
    base_class_entry* base = is_class_kind(base_type->kind) ? find_base_class(class_type_, base_type) : nullptr;
    if (base && (base->base_flags & bcf_ambiguous))
      diag_with_type_at(ds_error, ec_ambiguous_base_class, &locator.position, base_type);
    else if (base)
      diag_at(ds_error, ec_indirect_nonvirtual_base_class_not_allowed, &locator.position);
    else
      report_not_a_member(locator, class_type_);
    return nullptr;
  }

  /* The name of a field of the class, or of a class or typedef naming one of its bases. */
  member_slot* named_slot(id_locator& locator) {
    // A template-id names its instance; the template's name alone would find the injected
    // name of whichever of its instances is looked up first.
    if ((locator.byte & gsf_template_args) && !(locator.state_flags & lsf_erroneous))
      return base_slot(locator.specific_symbol->value.type, locator);
    symbol_entry* found = nullptr;
    if (!(locator.name_flags & (gnf_qualified | gnf_global_qualified))) {
      found = lookup_in_class(&locator, class_type_, 0);
      if (found && found->kind == sk_field) {
        if (member_slot* slot = field_slot(found)) return slot;
        report_not_a_member(locator, class_type_);
        return nullptr;
      }
    }
    if (!found || !names_type(found)) found = lookup_locator_in_scopes(&locator, 0);
    if (found && names_type(found)) return base_slot(found->value.type, locator);
    if (locator.name_flags & (gnf_qualified | gnf_global_qualified))
      diag_at(ds_error, ec_qualified_name_not_allowed, &locator.position);
    else
      report_not_a_member(locator, class_type_);
    return nullptr;
  }

  static bool names_type(const symbol_entry* symbol) { return symbol->kind == sk_type || is_tag_kind(symbol->kind); }

  /* The old form "(" values ")" without a name initializes the class's only base, as an
     anachronism (358); otherwise the name is missing (360). */
  member_slot* unnamed_base_slot(const source_position& position) {
    member_slot* base = nullptr;
    int bases = 0;
    for (base_class_entry* entry = bases_of(class_type_); entry; entry = entry->next) ++bases;
    for (member_slot& slot : slots_)
      if (slot.kind != cik_member) base = &slot;
    if (front_end_settings.anachronisms && bases == 1 && base) {
      diag_with_type_at(anachronism_severity(), ec_base_class_init_anachronism, &position, base->type);
      return base;
    }
    diag_at(ds_error, ec_missing_base_class_or_member_name, &position);
    return nullptr;
  }

  void scan_mem_initializer() {
    source_position position = curr_token.start;
    member_slot* slot = nullptr;
    if (curr_token.code == tok_lparen) {
      slot = unnamed_base_slot(position);
    } else if (figis(0, nullptr)) {
      id_locator locator = curr_token.locator;
      locator.position = position;
      get_token();
      slot = named_slot(locator);
    } else {
      diag_error_then_recover(ec_exp_identifier);
      return;
    }
    if (!slot) {
      skip_parenthesized_value();
      return;
    }
    if (slot->record && slot->kind == cik_member) {
      diag_with_symbol_at(ds_error, ec_member_already_initialized, &position, slot->symbol);
      skip_parenthesized_value();
      return;
    }
    if (slot->record) {
      diag_with_type_at(ds_error, ec_base_class_already_initialized, &position, slot->type);
      skip_parenthesized_value();
      return;
    }
    if (slot->kind == cik_member && shares_union_with_initialized(*slot)) {
      diag_at(ds_error, ec_union_already_initialized, &position);
      skip_parenthesized_value();
      return;
    }
    ctor_init* record = alloc_ctor_init(slot->kind);
    record->target = slot->target;
    record->range.start = position;
    record->init = destructor_only_with_exceptions(scan_value(slot->type, &record->range));
    check_order(slot, position);
    slot->record = record;
  }

  bool shares_union_with_initialized(const member_slot& slot) {
    for (const member_slot& other : slots_)
      if (other.kind == cik_member && other.record &&
          fields_share_union(static_cast<field_entry*>(slot.target), static_cast<field_entry*>(other.target)))
        return true;
    return false;
  }

  /* "(" values ")" or "()"; the base's or member's initialization. */
  dynamic_init* scan_value(type_entry* type, source_range* range) {
    if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return nullptr;
    class_symbol_supplement* info = member_class_info(type);
    bool constructed = info && info->constructor;
    if (curr_token.code == tok_rparen) {
      range->end = curr_token.end;
      get_token();
      if (type_is_reference(type)) {
        diag_at(ds_error, ec_default_init_of_reference, &range->start);
        return nullptr;
      }
      dynamic_init* construction = constructed ? value_construction(type, range->start) : nullptr;
      return construction ? construction : alloc_dynamic_init(dik_zero);
    }
    // An array takes no value, whatever its elements' class: the value is read and refused as
    // for any other array (144).
    if (constructed && !type_is_array(type)) return scan_direct_class_initializer(type, range->start, range);
    decl_parse_state state;
    init_decl_parse_state(&state, range->start);
    dynamic_init* dynamic = nullptr;
    constant_entry* constant = scan_direct_scalar_initializer(false, type, &state, &dynamic, range);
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

  /* Bases and members are initialized in their order whatever the list says; the first item
     out of that order is remarked once. */
  void check_order(member_slot* slot, const source_position& position) {
    if (last_ && slot < last_ && !order_reported_) {
      diag_with_symbols_at(ds_remark, ec_out_of_order_ctor_init, &position, slot->symbol, last_->symbol);
      order_reported_ = true;
    }
    if (!last_ || slot > last_) last_ = slot;
  }

  type_entry* class_type_;
  std::vector<member_slot> slots_;
  member_slot* last_ = nullptr;
  bool order_reported_ = false;
};

void report_uninitialized(const std::vector<field_entry*>& members, routine_entry* constructor, type_entry* class_type,
                          bool implicit_constructor) {
  if (members.empty()) return;
  bool reference = false;
  for (field_entry* field : members) reference |= type_is_reference(field->type);
  bool old_gnu = type_language.gnu_cplusplus_mode && type_language.gnu_version < gnu_version_uninitialized_const_error;
  diag_severity severity = reference ? ds_error : old_gnu ? ds_warning : ds_discretionary_error;
  // The constructor the compiler defines is reported at its class.
  if (implicit_constructor)
    open_diag_group_with_type_at(ds_error, ec_cannot_initialize_fields, &class_type->header.position, class_type);
  else
    open_diag_group_with_symbol_at(severity, ec_missing_initializer_on_fields, &curr_token.start,
                                   constructor->header.symbol);
  for (field_entry* field : members)
    add_diag_group_note_with_symbol(type_is_reference(field->type) ? note_reference_member : note_const_member,
                                    field->header.symbol);
  close_diag_group();
}

/* What an implicit copy constructor does for one base or member: a bit-wise copy of the same
   part of its source, unless the part's class (an array's element class) copies by a copy
   constructor of its own, which is called with that part of the source (the lowering supplies
   it as the first argument, or for an array copies element by element).
   `source` holds the qualifiers the copy constructor's source has. */
dynamic_init* member_copy(type_entry* type, qualifier_set source, type_entry* class_type) {
  type_entry* part_class = f_skip_typerefs(type_or_innermost_element_type(type));
  bool bitwise = !is_class_kind(part_class->kind) || class_copies_bitwise(part_class);
  if (bitwise) return implicit(alloc_dynamic_init(dik_bitwise_copy));
  qualifier_set qualifiers = source;
  qualifiers.qualifiers |= cumulative_type_qualifiers(type, false).qualifiers & tq_volatile;
  routine_entry* constructor =
      copy_constructor_or_error(part_class, qualifiers, &class_type->header.position, nullptr, false);
  if (!constructor) return implicit(alloc_dynamic_init(dik_none));
  param_type_entry* first = f_skip_typerefs(constructor->type)->routine.supplement->param_types;
  dynamic_init* copy = implicit(alloc_dynamic_init(dik_constructor));
  copy->constructor.constructor = constructor;
  // The parameters after the source take their default arguments.
  if (first->next) copy->constructor.arguments = copy_default_arg_expr_list(constructor, first->next, false);
  copy->payload_flags |= ctor_copies_source;
  // An array's elements are copied by a run-time routine, which destroys the copies made when
  // one copy constructor throws.
  if (type_is_array(type)) copy->routine = destructor_for(part_class, &class_type->header.position, nullptr);
  return copy;
}

/* The records of an implicit copy constructor: every base and every member is copied. */
ctor_init* member_wise_copies(type_entry* class_type, qualifier_set source) {
  ctor_init* head = nullptr;
  ctor_init** tail = &head;
  auto copy = [&](uint8_t kind, void* target, type_entry* type) {
    ctor_init* record = alloc_ctor_init(kind);
    record->target = target;
    record->init = member_copy(type, source, class_type);
    *tail = record;
    tail = &record->next;
  };
  for (uint8_t kind : {cik_virtual_base, cik_direct_base})
    for_each_initialized_base(class_type, kind, [&](base_class_entry* base) { copy(kind, base, base->base_class_type); });
  for_each_declared_field(class_type, [&](field_entry* field) { copy(cik_member, field, field->type); });
  return head;
}

}  // namespace

ctor_init* process_ctor_initializers(routine_entry* constructor, bool has_initializer_list) {
  type_entry* class_type = class_of_member(constructor);
  // Without a list the constructor is the compiler's: a default constructor initializes as an
  // empty list would, a copy constructor copies member by member.
  qualifier_set source = empty_qualifier_set;
  if (!has_initializer_list && is_copy_constructor(constructor, class_type, &source, false, false))
    return member_wise_copies(class_type, source);
  mem_initializer_list list(class_type);
  if (has_initializer_list && curr_token.code == tok_colon) list.read();
  std::vector<field_entry*> uninitialized;
  ctor_init* records = list.records(&uninitialized, curr_token.start);
  report_uninitialized(uninitialized, constructor, class_type, !has_initializer_list);
  return records;
}

namespace {

/* The destruction of a base or member of `type` (the innermost element's class of an array) by
   its class's destructor; null when its class has none. */
dynamic_init* implicit_destruction(type_entry* type) {
  class_symbol_supplement* info = member_class_info(type);
  if (!info || !info->destructor || array_holds_no_elements(type)) return nullptr;
  type_entry* object_class = f_skip_typerefs(type_or_innermost_element_type(type));
  routine_entry* destructor = destructor_for(object_class, &curr_token.start, nullptr);
  if (!destructor) return nullptr;
  dynamic_init* destruction = implicit(alloc_dynamic_init(dik_none));
  destruction->routine = destructor;
  return destruction;
}

/* A virtual destructor's deleting variant frees the object through the class's operator
   delete: when the class (or a base) declares any, one taking the pointer alone (or with the
   size after it) must be among them; the global ones always have it. */
void check_virtual_destructor_deallocation(routine_entry* destructor, type_entry* class_type) {
  if (!(destructor->member_flags & rmf_virtual)) return;
  uint8_t memory =
      installed_hook(special_member_hooks.class_allocation_memory, "pa_pointer_memory_attribute")(class_type);
  id_locator locator;
  make_operator_function_locator(aok_delete, memory, &locator, curr_token.start);
  symbol_entry* found = lookup_in_class(&locator, f_skip_typerefs(class_type), 0);
  bool ambiguous = false;
  if (found && !select_usual_deallocation_function(found, memory, &ambiguous) && !ambiguous)
    diag_at(ds_error, ec_no_default_delete_in_virtual_dtor, &curr_token.start);
}

}  // namespace

ctor_init* make_implicit_destruction_list(routine_entry* destructor) {
  type_entry* class_type = class_of_member(destructor);
  check_virtual_destructor_deallocation(destructor, class_type);
  ctor_init* head = nullptr;
  // Collected in the order of construction, each in front: destroyed in the reverse order.
  auto destroy = [&](uint8_t kind, void* target, type_entry* type) {
    dynamic_init* destruction = implicit_destruction(type);
    if (!destruction) return;
    ctor_init* record = alloc_ctor_init(kind);
    record->target = target;
    record->init = destruction;
    record->next = head;
    head = record;
  };
  for (uint8_t kind : {cik_virtual_base, cik_direct_base})
    for_each_initialized_base(class_type, kind,
                              [&](base_class_entry* base) { destroy(kind, base, base->base_class_type); });
  for_each_declared_field(class_type, [&](field_entry* field) { destroy(cik_member, field, field->type); });
  return head;
}
