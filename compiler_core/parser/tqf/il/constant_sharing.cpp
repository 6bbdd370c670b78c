/* Hashes and comparisons of constants and the sharing tables. A bucket is a chain through the
   constants' `next` words, most recently used first, so a literal that is used again is found
   after one step. */
#include "compiler_core/parser/tqf/il/constant_sharing.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>
#include <string>

namespace {

// Finds an existing constant equal to a given one, or makes a copy that later requests can find.
// alloc_shareable_constant sets aside constants that must stay private, picks the global or the
// function's table, and searches one bucket with compare_constants under ccf_identity. Hash and
// comparison must agree in one direction: constants that compare equal have to hash alike, or
// duplicates arise, while unequal ones may collide. With other flags the same comparisons apply
// looser rules. This pointer is null before init_constant_sharing_table and after
// clear_constant_sharing_table, and requests then get unshared copies.
constant_entry** shared_constants = nullptr;

// Multiplies by 33 and adds each byte: from seed 0, "ab" gives 97, then 97 * 33 + 98 = 3299. Bytes
// are sign-extended explicitly, so the result does not vary with the platform's char: byte 0xE9
// adds -23, wrapping modulo 2^32. Null text returns the seed.
uint32_t text_hash(uint32_t h, const char* text) {
  for (; text && *text; ++text) h = h * 33 + uint32_t(int32_t(static_cast<signed char>(*text)));
  return h;
}

// Hashes the name and not the address, so that corresponding entries of two units with one name
// meet in one bucket. Null and unnamed entities give 0.
uint32_t name_hash(const void* entity) {
  return entity ? text_hash(0, static_cast<const source_corresp*>(entity)->name) : 0;
}

uint32_t float_sum(const pa_float_image& image) { return pa_float_hash(image); }

uint32_t address_hash(constant_entry* constant) {
  uint32_t offset = uint32_t(constant->address.offset);
  void* entity = constant->address.entity;
  switch (constant->address.address_kind) {
    case ak_routine:
    case ak_variable: return name_hash(entity) + offset + 1000;
    case ak_constant: {
      auto target = static_cast<constant_entry*>(entity);
      // A named target hashes by name alone, without the offset, so addresses at different offsets
      // in it collide and addresses_equal separates them. An unnamed target is hashed by content,
      // which recurses when it is itself an address.
      if (target->header.name) return name_hash(target);
      return hash_constant(target) + offset + 1000;
    }
    case ak_uuidof: return 231 + (entity ? type_hash(static_cast<type_entry*>(entity)) : 0) + offset + 1000;
    case ak_typeid: return 233 + (entity ? type_hash(static_cast<type_entry*>(entity)) : 0) + offset + 1000;
    case ak_function_name: {
      // The value is the seed and the text follows, the same two things that addresses_equal
      // compares.
      auto record = static_cast<function_name_record*>(entity);
      return text_hash(uint32_t(record->value), record->text) + offset + 1000;
    }
    case ak_label:
      if (!static_cast<source_corresp*>(entity)->name) diag_internal_error("hash_constant: label without a name");
      return name_hash(entity) + offset + 1000;
    default: diag_internal_error("hash_constant: bad address constant kind");
  }
}

// For these kinds hash_constant adds the type, which tends to spread equal values of different
// types over several buckets. For the others, constants that differ only in type collide and
// types_match separates them.
bool types_take_part(uint8_t kind) {
  return kind == ck_integer || kind == ck_address || kind == ck_ptr_to_member || kind == ck_template_param;
}

// alloc_shareable_constant asks this when strings are not shared, since the addresses of such
// strings must then not be merged either.
bool is_string_address(const constant_entry* constant) {
  if (constant->kind != ck_address || constant->address.address_kind != ak_constant) return false;
  auto target = static_cast<const constant_entry*>(constant->address.entity);
  return target && target->kind == ck_string;
}

bool same_or_corresponding(void* a, void* b) {
  if (a == b) return true;
  // Null matches only null, and two different records can match only while cross-unit
  // correspondence is active.
  if (!a || !b || !cross_unit_correspondence_active) return false;
  auto header_a = static_cast<source_corresp*>(a);
  auto header_b = static_cast<source_corresp*>(b);
  // The non-null test matters: without it, two unrelated entries that have no correspondence would
  // compare equal, null to null.
  return header_a->correspondence && header_a->correspondence == header_b->correspondence;
}

/* Types that cannot be identical whatever the identity rules: different basic kinds or sizes. */
bool plainly_different_types(type_entry* a, type_entry* b) {
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  // An error type is never called plainly different, which leaves the verdict to identical_types.
  if (sa->kind == tk_error || sb->kind == tk_error) return false;
  if (sa->kind != sb->kind) return true;
  // The flags count as well as the kind, so wchar_t and bool differ from the plain integer type
  // that has the same int_kind.
  if (sa->kind == tk_integer)
    return sa->integer.int_kind != sb->integer.int_kind || sa->integer.int_flags != sb->integer.int_flags;
  bool floating = sa->kind == tk_float || sa->kind == tk_imaginary || sa->kind == tk_complex;
  return floating && sa->floating.float_kind != sb->floating.float_kind;
}

// Two nulls are the same by the pointer test, but null never matches a type. Clear mismatches are
// settled before identical_types is asked.
bool same_or_identical(type_entry* a, type_entry* b) {
  if (a == b) return true;
  if (!a || !b || plainly_different_types(a, b)) return false;
  return identical_types(a, b);
}

type_entry* type_for_compatibility(constant_entry* constant, bool variable_addresses) {
  type_entry* type = f_skip_typerefs(constant->type);
  // For addresses of variables the pointed-to types are compared in place of the pointers.
  // types_match sets the flag only when both constants are plain variable addresses, so both sides
  // follow one rule.
  if (variable_addresses && type->kind == tk_pointer) return type->pointer.pointed_to_type;
  return type;
}

bool is_plain_variable_address(const constant_entry* constant) {
  return constant->kind == ck_address && constant->address.address_kind == ak_variable &&
         !(constant->flags_a & cfa_implicit_conversion);
}

bool types_match(constant_entry* a, constant_entry* b, uint32_t flags) {
  // A missing type matches only another missing one; below this line both are present.
  if (!a->type || !b->type) return !a->type && !b->type;
  // Identity demands the same type, while without it compatible types are enough. Sharing
  // therefore always passes ccf_identity, or a constant could come back with a merely compatible
  // type.
  if (flags & ccf_identity) return same_or_identical(a->type, b->type);
  bool variable_addresses = is_plain_variable_address(a) && is_plain_variable_address(b);
  type_entry* ta = type_for_compatibility(a, variable_addresses);
  type_entry* tb = type_for_compatibility(b, variable_addresses);
  return ta == tb || compatible_types(ta, tb, 4);
}

bool floats_equal(const pa_float_image& a, const pa_float_image& b) { return pa_float_identical(0, a, b); }

bool addresses_equal(constant_entry* a, constant_entry* b) {
  // The kinds must agree before the switch, because both entities are cast by the kind of the
  // first.
  if (a->address.address_kind != b->address.address_kind || a->address.offset != b->address.offset) return false;
  void* ea = a->address.entity;
  void* eb = b->address.entity;
  switch (a->address.address_kind) {
    case ak_routine:
    case ak_variable: return same_or_corresponding(ea, eb);
    // The target must be the same record: two strings with equal bytes but separate entries have
    // different addresses.
    case ak_constant:
    case ak_label: return ea == eb;
    case ak_typeid: return same_or_identical(static_cast<type_entry*>(ea), static_cast<type_entry*>(eb));
    case ak_function_name: {
      auto ra = static_cast<function_name_record*>(ea);
      auto rb = static_cast<function_name_record*>(eb);
      return ra->value == rb->value && std::strcmp(ra->text, rb->text) == 0;
    }
    default: diag_internal_error("compare_constants: bad address constant kind");
  }
}

bool aggregates_equal(constant_entry* a, constant_entry* b, uint32_t flags) {
  constant_entry* ea = a->aggregate.first;
  constant_entry* eb = b->aggregate.first;
  // Elements are linked through the same word as a bucket chain, so an element must not be pushed
  // into a bucket while it belongs to an aggregate.
  for (; ea && eb; ea = ea->next, eb = eb->next) {
    if (!compare_constants(ea, eb, flags)) return false;
  }
  // Both lists must run out together: {1, 2} and {1, 2, 3} agree on two elements and then fail
  // here.
  return !ea && !eb;
}

bool same_parameter_name(const constant_entry* a, const constant_entry* b) {
  // Two unnamed parameters match, a named and an unnamed one do not, and strcmp below never
  // receives a null.
  if (!a->header.name || !b->header.name) return !a->header.name && !b->header.name;
  return std::strcmp(a->header.name, b->header.name) == 0;
}

bool template_params_equal(constant_entry* a, constant_entry* b, uint32_t flags) {
  auto& va = a->template_param;
  auto& vb = b->template_param;
  if (va.kind != vb.kind) return false;
  switch (va.kind) {
    case tpc_parameter:
      // The loosest rule is tested first, so it wins when both flags are set.
      if (flags & ccf_any_parameter_matches) return true;
      if (flags & ccf_template_params_by_record) return va.w1 == vb.w1 && va.w2 == vb.w2 && same_parameter_name(a, b);
      // Without either flag a zero w2 on one side matches whatever the other holds. This relation
      // is not transitive: P matches zero and zero matches Q, yet P and Q may differ.
      return va.w1 == vb.w1 && (va.w2 == vb.w2 || !va.w2 || !vb.w2);
    // An operation of parameters: equal when written alike, so that one spelling names one
    // instance wherever it is written.
    case tpc_expression:
      return compare_expressions(static_cast<expr_node*>(va.w1), static_cast<expr_node*>(vb.w1), flags);
    case tpc_conversion:
    case tpc_address:
      return compare_constants(static_cast<constant_entry*>(va.w1), static_cast<constant_entry*>(vb.w1), flags);
    case tpc_sizeof:
    case tpc_alignof:
      return same_or_identical(static_cast<type_entry*>(va.w1), static_cast<type_entry*>(vb.w1));
    // A member named through a dependent class: the same name of the same class.
    case tpc_named_value:
      return va.w2 == vb.w2 && same_or_identical(static_cast<type_entry*>(va.w1), static_cast<type_entry*>(vb.w1));
    default:
      if (va.kind > last_template_param_constant_kind)
        diag_internal_error("compare_constants: bad templ param const kind");
      not_built_yet("compare_constants: template-dependent values");
  }
}

// Overwrites the link, so the constant must be on no other chain; a candidate that was found is
// unlinked before it is pushed again.
void push_front(constant_entry** bucket, constant_entry* constant) {
  constant->next = *bucket;
  *bucket = constant;
}

/* Every chain link is cut, so that no shared constant keeps a neighbour of the table. */
void cut_bucket_chains(constant_entry** table, uint32_t buckets) {
  for (uint32_t i = 0; i < buckets; ++i) {
    for (constant_entry* constant = table[i]; constant;) {
      // The successor is read before the link is cut, or the rest of the chain would be lost.
      constant_entry* next = constant->next;
      constant->next = nullptr;
      constant = next;
    }
    table[i] = nullptr;
  }
}

constant_entry** function_table() {
  constant_entry*** slot = function_constant_table_slot();
  // Without a slot there is nowhere to keep a function table, and the caller goes on without
  // sharing. Otherwise the table is made on first demand and stored through the slot, so that
  // later calls find it.
  if (!slot) return nullptr;
  if (!*slot) {
    size_t size = function_constant_buckets * sizeof(constant_entry*);
    *slot = static_cast<constant_entry**>(alloc_in_region(curr_il_region, size));
    // Buckets must start as null, since a leftover word would be followed as a chain.
    std::memset(*slot, 0, size);
  }
  return *slot;
}

void append_hashed_text(const char* text, output_control_block* control) {
  static_cast<std::string*>(control->user_data)->append(text);
}

/* A class hashes as its name prints, worked out on first use and kept in its supplement (a
   kept 0 would mean "not yet", so 0 becomes 1). */
uint32_t class_type_hash(type_entry* type) {
  // A reference into the supplement, so the assignments below store the result. It is not worked
  // out again, so the class name and template arguments must be settled before the first hash.
  uint32_t& kept = type->class_type.supplement->type_hash;
  if (kept) return kept;
  std::string name;
  output_control_block control;
  init_output_control_block(&control);
  control.put_text = append_hashed_text;
  control.user_data = &name;
  // Arguments are left out of the text and added through hash_template_arg_list, so that one
  // written through an alias hashes like its target.
  control.no_class_template_args = true;
  form_name(type, iek_type, &control);
  kept = text_hash(0, name.c_str());
  // Instances of one template print alike without their arguments.
  if (type->class_type.supplement->template_args) kept += hash_template_arg_list(type->class_type.supplement->template_args);
  if (!kept) kept = 1;
  return kept;
}

}  // namespace

// Coarser than type identity, with typerefs looked through. An integer type of kind 5 gives 5 + 53
// = 58, a plain pointer to it 58 + 107 = 165, and an array of 10 of them 58 + 307 + 10 = 375.
uint32_t type_hash(type_entry* type) {
  type = f_skip_typerefs(type);
  switch (type->kind) {
    case tk_integer: return uint32_t(type->integer.int_kind) + 53;
    // Float, imaginary and complex types of one float_kind share a value; plainly_different_types
    // tells them apart by kind.
    case tk_float:
    case tk_imaginary:
    case tk_complex: return uint32_t(type->floating.float_kind) + 87;
    case tk_pointer:
      return type_hash(type->pointer.pointed_to_type) + (type->pointer.pointer_flags & (pf_reference | pf_rvalue)) +
             107;
    case tk_array: {
      uint32_t h = type_hash(type->array.element_type) + 307;
      // Only a bound that does not depend on a template contributes its count.
      if (!(type->array.array_flags & (af_dependent_constant_bound | af_dependent_expression_bound)))
        h += uint32_t(type->array.element_count);
      return h;
    }
    case tk_class:
    case tk_struct:
    case tk_union: return class_type_hash(type);
    default: return type->kind;
  }
}

// The result is a sum, so order is lost: <A, B> and <B, A> collide and a comparison has to
// separate them. A pack start adds nothing, so a list with a pack hashes like the same arguments
// written flat.
uint32_t hash_template_arg_list(const template_arg_entry* first) {
  uint32_t h = 0;
  for (const template_arg_entry* arg = first; arg; arg = arg->next) {
    // A missing type or constant only matches another missing one.
    if (!arg->value[0] && arg->kind != tak_pack_start) continue;
    switch (arg->kind) {
      case tak_type: h += type_hash(static_cast<type_entry*>(arg->value[0])) + 37; break;
      case tak_nontype: h += hash_constant(static_cast<constant_entry*>(arg->value[0])) + 43; break;
      case tak_template: h += name_hash(arg->value[0]); break;
      case tak_pack_start: break;
      default: diag_internal_error("hash_template_arg_list: bad template argument kind");
    }
  }
  return h;
}

uint32_t hash_constant(constant_entry* constant) {
  uint32_t h;
  switch (constant->kind) {
    case ck_integer: {
      // Overflow is ignored and only the low 32 bits are kept, which a hash can afford: 1 and
      // 4294967297 both give 1 before the type is added.
      bool overflow;
      h = uint32_t(int32_t(signed_value_of_integer_constant(constant, &overflow)));
      break;
    }
    case ck_string: {
      // Runs over the stored length and not up to a zero byte, so embedded zeros count. With
      // region_word 0, the single byte 'a' gives 100 * 33 + 97 = 3397.
      h = uint32_t(constant->string.region_word) + 100;
      for (uint64_t i = 0; i < constant->string.length; ++i)
        h = h * 33 + uint32_t(int32_t(static_cast<signed char>(constant->string.bytes[i])));
      break;
    }
    case ck_float:
    case ck_imaginary: h = float_sum(constant->floating) + 500; break;
    case ck_complex: h = float_sum(constant->complex->imaginary) + float_sum(constant->complex->real) + 250; break;
    case ck_address: h = address_hash(constant); break;
    case ck_ptr_to_member: h = name_hash(constant->ptr_to_member.member) + 250; break;
    case ck_address_difference:
      // The factor 3 makes the operand order count: operand hashes 10 and 20 give 10 + 60 + 511 =
      // 581, and swapped 20 + 30 + 511 = 561.
      h = hash_constant(constant->difference.minuend) + 3 * hash_constant(constant->difference.subtrahend) + 511;
      break;
    // The remaining kinds get one value per kind, so telling them apart is left to
    // compare_constants.
    default: h = uint32_t(constant->kind) + 200; break;
  }
  if (types_take_part(constant->kind) && constant->type) h += type_hash(constant->type);
  return h;
}

bool compare_constants(constant_entry* a, constant_entry* b, uint32_t flags) {
  if (a == b) return true;
  // Kinds and types are settled before the switch, so each case can read both payloads by the kind
  // of the first. The flags are handed down to nested constants and expressions, which are thus
  // judged by the same rule.
  if (a->kind != b->kind) return false;
  if (!types_match(a, b, flags)) return false;
  switch (a->kind) {
    case ck_error: return true;
    case ck_integer:
      if (a->integer.value != b->integer.value) return false;
      // Outside identity an equal value suffices. Under it the identity bits and the companion
      // type must agree too, or sharing would lose what sets the two apart.
      if (!(flags & ccf_identity)) return true;
      if ((a->flags_b & cfb_identity_bits) != (b->flags_b & cfb_identity_bits)) return false;
      return same_or_identical(a->integer.companion_type, b->integer.companion_type);
    case ck_string:
      // The lengths are compared first, so that memcmp does not read past the shorter string.
      return a->string.length == b->string.length && a->string.region_word == b->string.region_word &&
             std::memcmp(a->string.bytes, b->string.bytes, a->string.length) == 0;
    case ck_float:
    case ck_imaginary: return type_is_floating(a->type) && floats_equal(a->floating, b->floating);
    case ck_complex:
      return type_is_floating(a->type) && floats_equal(a->complex->real, b->complex->real) &&
             floats_equal(a->complex->imaginary, b->complex->imaginary);
    case ck_address: return addresses_equal(a, b);
    case ck_ptr_to_member:
      // The qualifier is not compared here, which is why alloc_shareable_constant keeps member
      // pointers that have one out of the tables.
      return (a->ptr_to_member.flags & pmf_routine_member) == (b->ptr_to_member.flags & pmf_routine_member) &&
             same_or_corresponding(a->ptr_to_member.member, b->ptr_to_member.member);
    case ck_address_difference:
      return compare_constants(a->difference.minuend, b->difference.minuend, flags) &&
             compare_constants(a->difference.subtrahend, b->difference.subtrahend, flags);
    case ck_dynamic_init: return compare_dynamic_inits(a->init, b->init, flags);
    case ck_aggregate: return aggregates_equal(a, b, flags);
    case ck_init_repeat:
      // A repeat matches only another repeat: 0 repeated three times does not equal the aggregate
      // {0, 0, 0}, as the kinds already differ.
      return a->repeat.count == b->repeat.count && a->repeat.flags == b->repeat.flags &&
             compare_constants(a->repeat.element, b->repeat.element, flags);
    case ck_template_param: return template_params_equal(a, b, flags);
    default: diag_internal_error("compare_constants: bad constant kind");
  }
}

bool compare_dynamic_inits(dynamic_init* a, dynamic_init* b, uint32_t flags) {
  if (!a || !b) return !a && !b;
  // Only the bits of 0x11 have to agree: 0x01 and 0x03 pass, 0x01 and 0x11 do not.
  if (a->kind != b->kind || ((a->flags[0] ^ b->flags[0]) & 0x11)) return false;
  if (!same_or_corresponding(a->variable, b->variable) || !same_or_corresponding(a->routine, b->routine)) return false;
  switch (a->kind) {
    case dik_none:
    // These kinds have no further payload to compare; kind, flags, variable and routine have
    // decided.
    case dik_zero: return true;
    case dik_constant:
    case dik_nonconstant_aggregate: return compare_constants(a->constant, b->constant, flags);
    case dik_expression:
    case dik_class_returning_call: return compare_expressions(a->expression, b->expression, flags);
    case dik_constructor: {
      if (!same_or_corresponding(a->constructor.constructor, b->constructor.constructor)) return false;
      if ((a->payload_flags ^ b->payload_flags) & 0x04) return false;
      expr_node* ea = a->constructor.arguments;
      expr_node* eb = b->constructor.arguments;
      // Arguments are compared pairwise in order, and one left over on either side makes the two
      // unequal.
      for (; ea && eb; ea = ea->next, eb = eb->next)
        if (!compare_expressions(ea, eb, flags)) return false;
      return !ea && !eb;
    }
    default: diag_internal_error("compare_dynamic_inits: bad kind");
  }
}

namespace {

/* A constant that still names its symbol (an enumerator's own record) is the symbol's value;
   only a symbol whose uses may differ from its constant needs the comparison first. */
constant_entry* shared_named_constant(constant_entry* constant) {
  symbol_entry* symbol = constant->header.symbol;
  if (symbol->kind != sk_constant) diag_internal_error("alloc_shareable_constant: named constant of no constant symbol");
  constant_entry* named = symbol->value.constant;
  if ((symbol->flags_a & sfa_kind_specific) && !compare_constants(constant, named, ccf_identity))
    return duplicate_constant(constant);
  // Returning the symbol's constant discards the one given, so a difference in this flag would
  // vanish silently; it stops here instead.
  if ((constant->flags_a ^ named->flags_a) & cfa_implicit_conversion)
    diag_internal_error("alloc_shareable_constant: implicitly-cast const has assoc_info");
  return named;
}

}  // namespace

// The result may have many users, so it must be treated as read-only: a change would show in all
// of them and leave the entry in a bucket that no longer fits its hash. On a miss a copy enters
// the table, not the argument, so the caller keeps its own record.
constant_entry* alloc_shareable_constant(constant_entry* constant) {
  if (!shared_constants) return duplicate_constant(constant);
  if (constant->header.symbol) return shared_named_constant(constant);
  bool shares_strings = type_language.share_strings;
  // The comparison looks at neither the expression nor the member qualifier, so sharing such
  // constants would drop a difference. Strings join this group when string sharing is off.
  bool private_copy = constant->expr || constant->kind == ck_aggregate || constant->kind == ck_template_param ||
                      (constant->kind == ck_ptr_to_member && constant->ptr_to_member.qualifier) ||
                      (constant->kind == ck_string && !shares_strings);
  if (private_copy) return duplicate_constant(constant);
  // Both conditions are needed: a plain 5 met inside a function still goes to the global table and
  // is shared across the unit, while a constant that refers to something local must not be put
  // there.
  bool in_function = curr_il_region != file_scope_region_number && has_non_file_scope_ref(constant);
  constant_entry** bucket = nullptr;
  // The bucket stays null for the address of a string when strings are not shared, or when the
  // function has no table. A new entry is then made below, neither looked up nor entered.
  if (shares_strings || !is_string_address(constant)) {
    if (in_function) {
      if (constant_entry** table = function_table()) bucket = &table[hash_constant(constant) % function_constant_buckets];
    } else {
      bucket = &shared_constants[hash_constant(constant) % global_constant_buckets];
    }
  }
  if (bucket) {
    // The link is the pointer that leads to the candidate, so the head and later entries are
    // unlinked alike. With a chain A, B, C, finding C leaves C, A, B.
    for (constant_entry** link = bucket; *link; link = &(*link)->next) {
      constant_entry* candidate = *link;
      if (!compare_constants(candidate, constant, ccf_identity)) continue;
      *link = candidate->next;
      push_front(bucket, candidate);
      return candidate;
    }
  }
  // The entry is allocated to match the table it joins, so a global chain does not run through an
  // entry made for one function.
  constant_entry* shared = in_function ? alloc_constant(constant->kind) : alloc_file_scope_constant(constant->kind);
  copy_constant_record(constant, shared);
  file_scope_constant_cleanup(shared);
  // Entering comes last: push_front sets the link, and copying the record afterwards could
  // overwrite it and break the chain.
  if (bucket) push_front(bucket, shared);
  return shared;
}

void init_constant_sharing_table() {
  size_t size = global_constant_buckets * sizeof(constant_entry*);
  // Starts over with empty buckets and without cutting the chains of an earlier table;
  // clear_constant_sharing_table does that.
  shared_constants = static_cast<constant_entry**>(alloc_in_region(0, size));
  std::memset(shared_constants, 0, size);
}

void clear_constant_sharing_table() {
  // A second call in a row does nothing. The constants stay usable for those who hold them, since
  // only their links are cut.
  if (!shared_constants) return;
  cut_bucket_chains(shared_constants, global_constant_buckets);
  shared_constants = nullptr;
}

// Needs a non-null table of function_constant_buckets entries. The table itself stays, with all
// its buckets empty, and can be filled again.
void clear_function_constant_table(constant_entry** table) { cut_bucket_chains(table, function_constant_buckets); }

void register_constant_sharing_variables() {
  // Only the pointer to the table is registered, not the array of buckets behind it.
  f_register_trans_unit_variable(&shared_constants, sizeof(shared_constants), 0);
}
