/* `enum` among the specifiers: the head finds, declares or defines the enum's tag; a body
   declares the enumerators with their values, and the enum then gets the smallest integer kind
   the rules of the language mode allow for those values. ANSI C keeps int-valued enumerators
   of a type tied to the enum; C++ and the C extension modes give enumerators the enum type and
   wider values; GNU C gives the enum the unsigned kind when no value is negative. Attributes
   after `enum` or after the body apply to the enum once its enumerators are known: `packed`
   lets it take a kind narrower than int, `mode` fixes its kind. */
#include "compiler_core/parser/tqf/const_ints/const_ints.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"

#include "compiler_core/parser/tqf/decl_specifiers/enum_specifier.h"
#include "compiler_core/parser/tqf/decl_specifiers/tag_names.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

enum_settings_record enum_settings;

namespace {

/* The access of a class member in its entry's flags. */
constexpr uint8_t member_access_bits = 0x03;

/* The front-end check of the MISRA C rule that "=" goes on the first enumerator alone or on
   all of them. */
constexpr int32_t misra_enum_init_check = 24;

/* What one enumerator list collects. */
struct enumerator_list {
  type_entry* enum_type;
  /* The type an enum base (or `enum class`, int) fixes the values to; null when the values
     choose the kind. */
  type_entry* fixed_type;
  /* The IL scope of a scoped enum's own enumerators, or null. */
  il_scope* own_scope;
  constant_entry* first;
  constant_entry* last;
  constant_entry* minimum;
  constant_entry* maximum;
  int32_t count;
  bool later_value_given;
  bool value_omitted;
};

/* The kinds an enumerator value may take under the C++ enum rules, narrowest first. */
constexpr std::initializer_list<uint8_t> wide_kinds = {ik_int,         ik_unsigned_int, ik_long, ik_unsigned_long,
                                                       ik_long_long,   ik_unsigned_long_long};

bool cplusplus_enum_rules() { return cplusplus_mode() || extension_mode != 0; }

uint8_t largest_enumerator_kind() {
  if (!cplusplus_enum_rules()) return ik_int;
  return strict_mode && !front_end_settings.long_long ? ik_unsigned_long : ik_unsigned_long_long;
}

bool fits_kind(constant_entry* low, constant_entry* high, uint8_t kind) {
  return constant_fits_integer_kind(low, high, kind);
}

/* The smallest kind of `kinds` that holds the range, or `none`. */
uint8_t first_kind_holding(constant_entry* low, constant_entry* high, std::initializer_list<uint8_t> kinds, uint8_t none) {
  for (uint8_t kind : kinds)
    if (fits_kind(low, high, kind)) return kind;
  return none;
}

/* unsigned short is only a candidate where it is narrower than int, or as wide but less
   strictly aligned; otherwise int is as good and keeps the usual promotions. */
bool unsigned_short_is_candidate() {
  const size_and_alignment& s = target_types.short_type;
  const size_and_alignment& i = target_types.int_type;
  return s.size < i.size || (s.size == i.size && s.alignment < i.alignment);
}

type_entry* make_enum_type(const source_position& position) {
  type_entry* type = alloc_type(tk_integer);
  type->integer.int_kind = ik_int;
  type->integer.int_flags |= if_enum;
  type->type_flags |= tf_incomplete;
  type->header.position = position;
  set_type_size(type);
  return type;
}

/* An integer type of the kind that is tied to the enum without being it: what C gives the
   enumerators. */
type_entry* integer_type_tied_to(type_entry* enum_type, uint8_t kind) {
  type_entry* type = alloc_type(tk_integer);
  type->integer.int_kind = kind;
  type->integer.int_entity = enum_type;
  set_type_size(type);
  return type;
}

void report_value_out_of_range(const source_position& position) {
  diag_at(ds_error, ec_enum_value_out_of_int_range, &position);
}

/* The value of an enumerator written with "=", or an error constant. */
constant_entry* explicit_enumerator_value(const source_position& position) {
  constant_entry* value = alloc_file_scope_constant(ck_integer);
  scan_integral_constant_expression_isolated(value);
  if (value->kind != ck_integer) return value;
  uint8_t largest = largest_enumerator_kind();
  if (fits_kind(value, value, largest)) return value;
  if (cplusplus_enum_rules()) {
    // The largest kind is unsigned: a negative value keeps its sign when the signed kind
    // of that width holds it.
    if (fits_kind(value, value, largest == ik_unsigned_long ? ik_long : ik_long_long)) return value;
    type_change_constant(value, cached_integer_type(largest), false, false, nullptr, &position);
    return value;
  }
  // ANSI C: a value of a type no wider than int is taken modulo int with a warning.
  bool lenient = !strict_mode || strict_severity_or(ds_warning) != ds_error;
  if (lenient && integer_kind_size(f_skip_typerefs(value->type)->integer.int_kind) <= integer_kind_size(ik_int)) {
    diag_at(ds_warning, ec_enum_value_out_of_int_range, &position);
    type_change_constant(value, cached_integer_type(ik_int), false, false, nullptr, &position);
    return value;
  }
  report_value_out_of_range(position);
  make_error_constant(value);
  return value;
}

/* The value after `previous`: one more, in the kind of `previous` or, where that overflows
   and wider values are allowed, the largest enumerator kind. */
constant_entry* next_enumerator_value(constant_entry* previous, const source_position& position) {
  constant_entry* value = alloc_file_scope_constant(ck_integer);
  if (!previous) {
    set_integer_constant_of_kind(value, 0, ik_int);
    return value;
  }
  uint8_t largest = largest_enumerator_kind();
  if (constant_is_kind_maximum(previous, largest)) {
    report_value_out_of_range(position);
    make_error_constant(value);
    return value;
  }
  uint8_t kind = f_skip_typerefs(previous->type)->integer.int_kind;
  if (constant_is_kind_maximum(previous, kind)) {
    // Only a positive value is the maximum of its kind, so the next one reads right unsigned.
    set_integer_constant_of_kind(value, previous->integer.value + 1, ik_unsigned_long_long);
    kind = first_kind_holding(value, value, wide_kinds, largest);
  }
  set_integer_constant_of_kind(value, previous->integer.value + 1, kind);
  return value;
}

/* An enumerator of an enum whose kind is fixed: the explicit value converted to the fixed
   type, or the one after `previous`; 1749 and an error constant when it does not fit. */
constant_entry* set_enumerator_value(type_entry* fixed_type, constant_entry* value, constant_entry* previous,
                                     const source_position& position) {
  uint8_t kind = f_skip_typerefs(fixed_type)->integer.int_kind;
  bool fits;
  if (previous) {
    fits = !constant_is_kind_maximum(previous, kind);
    if (fits) set_integer_constant_of_kind(value, previous->integer.value + 1, kind);
  } else {
    fits = value->kind != ck_integer || constant_fits_integer_kind(value, value, kind);
    if (fits && value->kind == ck_integer) type_change_constant(value, fixed_type, false, false, nullptr, &position);
  }
  if (fits) return value;
  diag_with_type_at(ds_error, ec_enum_value_out_of_underlying_range, &position, fixed_type);
  make_error_constant(value);
  return value;
}

constant_entry* fixed_enumerator_value(const enumerator_list& list, bool explicit_value, constant_entry* previous,
                                       const source_position& position) {
  constant_entry* value = alloc_file_scope_constant(ck_integer);
  if (explicit_value) {
    scan_integral_constant_expression_isolated(value);
    return set_enumerator_value(list.fixed_type, value, nullptr, position);
  }
  if (!previous) {
    set_integer_constant_of_kind(value, 0, f_skip_typerefs(list.fixed_type)->integer.int_kind);
    return value;
  }
  return set_enumerator_value(list.fixed_type, value, previous, position);
}

void note_value(enumerator_list& list, constant_entry* value) {
  if (value->kind != ck_integer) return;
  if (!list.minimum || compare_integer_constants(value, list.minimum) < 0) list.minimum = value;
  if (!list.maximum || compare_integer_constants(value, list.maximum) > 0) list.maximum = value;
}

void chain_enumerator(enumerator_list& list, constant_entry* value) {
  if (list.last) {
    list.last->next = value;
  } else {
    list.first = value;
  }
  list.last = value;
}

/* An enumerator is a member of the class or namespace that declares its enum, with the enum's
   access. */
void set_enumerator_membership(symbol_entry* symbol, constant_entry* value, const type_entry* enum_type, int32_t depth) {
  const scope_stack_entry& entry = scope_stack[depth];
  if (entry.kind != sk_class) {
    set_namespace_membership(symbol, &value->header, entry.assoc_namespace);
    return;
  }
  set_class_membership(symbol, &value->header, entry.assoc_type);
  uint8_t access = enum_type->header.flags_a & member_access_bits;
  value->header.flags_a = uint8_t((value->header.flags_a & ~member_access_bits) | access);
}

/* A scoped enum's enumerator belongs to the enum's own scope, with the enum's access. */
void set_scoped_enumerator_membership(constant_entry* value, const enumerator_list& list) {
  value->header.parent_scope = list.own_scope;
  uint8_t access = list.enum_type->header.flags_a & member_access_bits;
  value->header.flags_a = uint8_t((value->header.flags_a & ~member_access_bits) | access);
}

void scan_enumerator(enumerator_list& list, int32_t depth, constant_entry** previous) {
  id_locator locator = curr_token.locator;
  locator.position = curr_token.start;
  bool named = curr_token.code == tok_identifier;
  if (named) {
    get_token();
  } else {
    diag_error_then_recover(ec_exp_identifier);
    locator = locator_template;
    locator.identifier = error_identifier();
    locator.position = curr_token.start;
    locator.state_flags |= lsf_erroneous;
  }
  curr_token.diagnostic = locator.position;
  constant_entry* value = nullptr;
  bool explicit_value = consume_token_if(tok_assign);
  if (explicit_value && list.count > 0) list.later_value_given = true;
  if (!explicit_value) list.value_omitted = true;
  if (list.fixed_type) {
    value = fixed_enumerator_value(list, explicit_value, *previous, locator.position);
  } else if (explicit_value) {
    value = explicit_enumerator_value(locator.position);
  } else {
    value = next_enumerator_value(*previous, locator.position);
  }
  ++list.count;
  symbol_entry* symbol = declare_symbol_from_locator(sk_constant, &locator, depth, false);
  symbol->value.constant = value;
  // Named through the enum ("E::x"), the enumerator is found from its constant.
  value->header.symbol = symbol;
  if (list.own_scope) {
    set_scoped_enumerator_membership(value, list);
  } else if (cplusplus_enum_rules() && (value->kind == ck_integer || value->kind == ck_template_param)) {
    set_enumerator_membership(symbol, value, list.enum_type, depth);
  }
  note_value(list, value);
  chain_enumerator(list, value);
  if (value->kind == ck_integer) *previous = value;
}

/* Enumerators up to "}", with the trailing-comma rule; answers where the "}" ends. */
source_position scan_enumerator_list(enumerator_list& list, int32_t depth) {
  if (curr_token.code != tok_lbrace) {
    // After an enum base, a "{" is still required: the enum is then left without enumerators.
    diag_at(ds_error, ec_exp_lbrace, &curr_token.start);
    return curr_token.start;
  }
  get_token();
  curr_stop_tokens().counts[tok_rbrace]++;
  curr_stop_tokens().counts[tok_comma]++;
  constant_entry* previous = nullptr;
  while (curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source) {
    scan_enumerator(list, depth, &previous);
    if (curr_token.code != tok_comma) break;
    source_position comma = curr_token.start;
    get_token();
    if (curr_token.code != tok_rbrace) continue;
    bool standard = language_dialect == ld_old_c || c99_mode || lexical_settings.cpp0x;
    if (!standard) diag_at(discretionary_strict_severity_or(ds_remark), ec_nonstd_extra_comma, &comma);
  }
  curr_stop_tokens().counts[tok_comma]--;
  curr_stop_tokens().counts[tok_rbrace]--;
  if (list.later_value_given && list.value_omitted)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_enum_init, misra_enum_init_check, &curr_token.start);
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rbrace, ec_exp_rbrace);
  return end;
}

/* The kind the enum takes for its values; a kind its declaration fixed stays when every value
   fits it. */
uint8_t choose_enum_underlying_kind(const enumerator_list& list, bool packed, bool fixed) {
  if (language_dialect == ld_old_c && cplusplus_enum_rules())
    diag_internal_error("choose_enum_underlying_kind: K&R mode with the C++ enum rules");
  constant_entry* low = list.minimum;
  constant_entry* high = list.maximum;
  uint8_t fixed_kind = list.enum_type->integer.int_kind;
  if (fixed && (!low || fits_kind(low, high, fixed_kind))) return fixed_kind;
  type_entry* fixed_type = list.fixed_type ? list.fixed_type : cached_integer_type(fixed_kind);
  if (fixed) diag_with_type_at(ds_error, ec_enum_base_type_too_limited, &curr_token.start, fixed_type);
  if (!low) return ik_char;
  uint8_t kind = first_kind_holding(low, high, {ik_char, ik_signed_char, ik_unsigned_char, ik_short}, ik_int);
  if (kind == ik_int && unsigned_short_is_candidate() && fits_kind(low, high, ik_unsigned_short)) kind = ik_unsigned_short;
  if (kind != ik_int) {
    list.enum_type->integer.int_flags |= if_small_enum;
    bool short_enums = (type_language.gnu_c_mode && enum_settings.short_enums_in_gnu_c) || packed ||
                       enum_settings.short_enums;
    if (!short_enums) kind = ik_int;
  }
  if (kind != ik_int || !cplusplus_enum_rules()) return kind;
  bool long_long_allowed = !strict_mode || front_end_settings.long_long;
  for (uint8_t wide : wide_kinds)
    if ((wide != ik_long_long || long_long_allowed) && fits_kind(low, high, wide)) return wide;
  diag_at(strict_mode ? ds_error : ds_warning, ec_insufficient_enum_range, &curr_token.diagnostic);
  return largest_enumerator_kind();
}

/* Gives the enumerators the type the mode wants once the enum's kind is known. */
void type_enumerators(const enumerator_list& list) {
  type_entry* enum_type = list.enum_type;
  type_entry* enumerator_type = enum_type;
  if (type_language.gnu_c_mode && !cplusplus_mode()) {
    enumerator_type = integer_type_tied_to(enum_type, enum_type->integer.int_kind);
    uint8_t unsigned_kind = unsigned_int_kind_of[enum_type->integer.int_kind];
    if (list.minimum && fits_kind(list.minimum, list.maximum, unsigned_kind)) {
      enum_type->integer.int_kind = unsigned_kind;
      set_type_size(enum_type);
    }
  } else if (!cplusplus_enum_rules()) {
    enumerator_type = integer_type_tied_to(enum_type, ik_int);
  }
  for (constant_entry* value = list.first; value; value = value->next)
    if (value->kind == ck_integer) value->type = enumerator_type;
}

void apply_enum_attributes(attribute_entry* list, type_entry* type) {
  if (!list) return;
  mark_attributes_on_definition(list);
  attach_and_apply_attributes(list, type, iek_type);
}

/* The type the values of the enum are fixed to: its base, int for a scoped enum without one. */
type_entry* fixed_enumerator_type(type_entry* type) {
  if (type->integer.flags & ief_fixed_underlying_type) return type->integer.supplement->fixed_underlying_type;
  if (type->integer.flags & ief_scoped_enum) return cached_integer_type(ik_int);
  return nullptr;
}

source_position define_enum(type_entry* type, symbol_entry* symbol, int32_t depth, attribute_entry* head_attributes) {
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  enumerator_list list{type, fixed_enumerator_type(type), nullptr, nullptr, nullptr, nullptr, nullptr, 0, false, false};
  bool scoped = type->integer.flags & ief_scoped_enum;
  if (scoped) {
    list.own_scope = push_scope_of_kind(sk_enumeration, -1, type, nullptr);
    depth = scope_depth;
  }
  source_position end = scan_enumerator_list(list, depth);
  if (scoped) pop_scope();
  restore_il_region(saved_region);
  apply_enum_attributes(head_attributes, type);
  if (curr_token.code == tok_kw_attribute && (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode))
    apply_enum_attributes(scan_gnu_attribute_list(al_after_class_body), type);
  uint8_t marks = type->header.attribute_marks;
  bool fixed = (marks & am_mode_enum) || list.fixed_type;
  if (!enum_settings.keep_kind_before_enumerators || fixed || (marks & am_packed_enum))
    type->integer.int_kind = choose_enum_underlying_kind(list, marks & am_packed_enum, fixed);
  // Sizing keeps a size once set: the incomplete enum had the size of int.
  type->size = 0;
  set_type_size(type);
  type->type_flags &= uint8_t(~tf_incomplete);
  type->integer.supplement->words[1] = list.first;
  type_enumerators(list);
  if (symbol) check_dependent_type_fixup_list(symbol);
  return end;
}

/* ": type" after the head of a definition: the integer type the enum's kind is fixed to. */
void scan_enum_base(type_entry* type) {
  get_token();
  source_position position = curr_token.start;
  type_entry* base = scan_type_name();
  if (type_is_error(base)) return;
  if (type_is_template_dependent(base)) {
    type->integer.int_kind = largest_enumerator_kind();
    return;
  }
  if (!type_is_integral(base)) {
    diag_at(ds_error, ec_enum_base_type_must_be_integral, &position);
    return;
  }
  type->integer.supplement->fixed_underlying_type = base;
  type->integer.flags |= ief_fixed_underlying_type;
  type->integer.int_kind = f_skip_typerefs(base)->integer.int_kind;
  type->size = 0;
  set_type_size(type);
}

}  // namespace

type_entry* enum_specifier(specifier_scan& scan, bool* declared_tag, bool* defined) {
  source_position enum_position = curr_token.start;
  if (scan.positions) scan.positions->ranges[0] = null_source_range;
  get_token();
  bool scoped = lexical_settings.cpp0x && (curr_token.code == tok_kw_class || curr_token.code == tok_kw_struct);
  if (scoped) get_token();
  attribute_entry* head_attributes = parse_attribute_list(al_class_head);
  tag_head head{};
  symbol_entry* symbol = nullptr;
  if (!read_tag_head(sk_enum, scan, &head, &symbol)) {
    *declared_tag = true;
    return cached_error_type();
  }
  bool named = head.named;
  type_entry* type = nullptr;
  if (symbol && head.definition && !type_is_incomplete(symbol->value.type)) {
    diag_with_symbol_at(ds_error, ec_redefinition, &head.locator.position, symbol);
    symbol = nullptr;
    named = false;
  }
  if (symbol) {
    type = symbol->value.type;
    *declared_tag = false;
  } else {
    type = make_enum_type(named ? head.locator.position : enum_position);
    if (scoped) type->integer.flags |= ief_scoped_enum;
    symbol = declare_new_tag(type, &head, sk_enum, named, enum_position);
    *declared_tag = true;
  }
  if (head.definition && curr_token.code == tok_colon && enum_bases_enabled()) scan_enum_base(type);
  if (!head.definition) {
    drop_tag_declaration_attributes(head_attributes, ec_enum_attribute_ignored);
    return type;
  }
  source_position end = define_enum(type, symbol, head.depth, head_attributes);
  *defined = true;
  if (scan.positions) scan.positions->ranges[1].end = end;
  return type;
}

void scan_enum_specifier(specifier_scan& scan) { scan_tag_specifier(scan, enum_specifier, btk_enum); }
