/* Qualifiers among the specifiers: `const`, `volatile` and `restrict`, and the target's
   extended keywords. A type or memory attribute written before the type belongs to the
   declared object, one written after it to the type; object attributes always belong to the
   object. `__constrange` gives a parameter its value range. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"

namespace {

// Type attributes are kept as one bit each in a single 32-bit mask, so numbers run from 0 to 31.
// Raising this limit alone would let the shift in scan_type_attribute run past the width of the
// mask.
constexpr uint32_t type_attribute_limit = 32;
// Object attributes spread over an array of 32-bit words; 128 numbers take four of them, indexes 0
// to 3.
constexpr uint32_t object_attribute_limit = 128;

/* Before the type, an attribute belongs to the declared object, after it to the type. */
qualifier_set* attribute_target_set(specifier_scan& scan) {
  // Where no storage class is allowed there is no declared object to receive the attribute, so it
  // goes to the type's set even when written first. A leading `void` counts as a type already
  // seen.
  bool before_type = (scan.options & dso_storage_allowed) && !(scan.seen & (ssb_type | ssb_leading_void));
  return before_type ? &scan.state->attribute_record.declaration_qualifiers : &scan.qualifiers;
}

void scan_type_attribute(qualifier_set* set, uint32_t number) {
  if (number >= type_attribute_limit) diag_internal_error("decl_specifiers: bad type attribute number");
  uint32_t bit = uint32_t(1) << number;
  // The mask is consulted only when tq_extended says it is in use. A repeated attribute draws a
  // warning, and setting its bit again changes nothing.
  if ((set->qualifiers & tq_extended) && (set->extended & bit)) diag_at(ds_warning, ec_zrn_dupl_attrib, &curr_token.start);
  set->qualifiers |= tq_extended;
  set->extended |= bit;
}

void scan_object_attribute(specifier_scan& scan, uint32_t number) {
  // An object attribute needs a declared object, so it is refused after the type, after `typedef`,
  // and where storage classes are not allowed. A refused one leaves the record and the seen bits
  // untouched.
  if (!(scan.options & dso_storage_allowed) || (scan.seen & ssb_type) ||
      scan.state->specified_storage_class == dsc_typedef) {
    diag_at(ds_discretionary_error, ec_zrn_object_attribute_not_allowed, &curr_token.start);
    return;
  }
  if (number >= object_attribute_limit) diag_internal_error("decl_specifiers: bad object attribute number");
  // The quotient picks the word and the remainder the bit: number 70 sets bit 6 of word 2.
  scan.state->attribute_record.object_attributes[number / 32] |= uint32_t(1) << (number % 32);
  scan.state->qualifier_position = curr_token.start;
  scan.state->object_attribute_position = curr_token.start;
  scan.state->specifier_flags |= dsf_object_attributes;
  scan.seen |= ssb_qualifier;
}

}  // namespace

// The number travels in the keyword symbol's `word` field, and extended_keyword_number casts it
// back. It must be stored before the keyword is met among the specifiers.
void set_extended_keyword_number(symbol_entry* keyword, uint32_t number) { keyword->word = int32_t(number); }

uint32_t extended_keyword_number(const identifier_entry* spelling) {
  symbol_entry* keyword = keyword_symbol_of_identifier(spelling);
  if (!keyword) diag_internal_error("extended_keyword_number: not a keyword");
  return uint32_t(keyword->word);
}

// A set holds one memory attribute at a time. A second one is an error whether it repeats the
// first or conflicts with it, and the message is chosen while the old value can still be read from
// the set.
void set_memory_attribute(uint32_t memory, qualifier_set* set, const source_position* position) {
  if (set->qualifiers & tq_memory)
    diag_at(ds_error, memory_attribute_of(*set) == memory ? ec_dupl_mem_attrib : ec_mem_attrib_incompatible, position);
  *set = with_memory_attribute(*set, memory);
}

void scan_cv_qualifier(specifier_scan& scan, uint32_t bit) {
  // Duplicates are judged against this call's local set: in `const const int` the second `const`
  // is reported and returns before any position changes.
  if (scan.qualifiers.qualifiers & bit) {
    diag_at(c99_mode || !strict_mode ? ds_warning : discretionary_strict_severity_or(ds_warning),
            ec_dupl_type_qualifier, &curr_token.start);
    return;
  }
  decl_parse_state* state = scan.state;
  if (bit == tq_restrict) {
    state->restrict_position = curr_token.start;
  } else if (!has_position(&state->qualifier_position)) {
    // The position stays at the first of `const` and `volatile`, while `restrict` has a position
    // of its own. The extended attribute keywords overwrite this position each time.
    state->qualifier_position = curr_token.start;
  }
  scan.qualifiers.qualifiers |= bit;
  scan.seen |= ssb_qualifier;
}

void scan_extended_attribute_keyword(specifier_scan& scan, uint16_t keyword) {
  // The number is looked up through the current token's identifier, so the keyword must still be
  // current here; it is left unconsumed.
  uint32_t number = extended_keyword_number(curr_token.locator.identifier);
  if (keyword == tok_zrn_object_attribute) {
    scan_object_attribute(scan, number);
    return;
  }
  qualifier_set* set = attribute_target_set(scan);
  if (keyword == tok_zrn_type_qualifier) {
    scan_type_attribute(set, number);
  } else {
    set_memory_attribute(number, set, &curr_token.start);
  }
  scan.state->qualifier_position = curr_token.start;
  scan.seen |= ssb_qualifier;
}

void scan_constrange(specifier_scan& scan) {
  if (!(scan.options & dso_parameter)) {
    diag_at(ds_error, ec_zrn_only_valid_on_parameter, &curr_token.start);
    get_token();
    return;
  }
  entity_attribute_record& record = scan.state->attribute_record;
  // Set before the operands are read, so the range stays marked as present even when a
  // parenthesis, comma or bound is in error.
  record.constrange_present = 1;
  get_token();
  if (!consume_token_if(tok_lparen)) diag_at(ds_error, ec_exp_lparen, &curr_token.start);
  scan_integral_constant_expression(&record.constrange_low);
  if (!consume_token_if(tok_comma)) diag_at(ds_error, ec_exp_comma, &curr_token.start);
  scan_integral_constant_expression(&record.constrange_high);
  // Saved first, because accepting the parenthesis moves curr_token past it.
  source_position close_end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  if (scan.positions) scan.positions->ranges[1].end = close_end;
}

namespace {

/* Drops the attributes of a syntax the caller does not allow here; 1098 at the first. */
attribute_entry* drop_disallowed_attributes(attribute_entry* list, uint32_t options) {
  // `link` points at the slot where the next kept attribute goes, so the survivors keep their
  // order without a special case for the first. Attributes of any syntax other than GNU and
  // standard are kept.
  attribute_entry* kept = nullptr;
  attribute_entry** link = &kept;
  bool reported = false;
  for (attribute_entry* attribute = list; attribute;) {
    attribute_entry* next = attribute->next;
    attribute->next = nullptr;
    bool allowed = attribute->syntax == as_gnu     ? (options & dso_gnu_attributes) != 0
                   : attribute->syntax == as_standard ? (options & dso_cpp0x_attributes) != 0
                                                      : true;
    if (allowed) {
      *link = attribute;
      link = &attribute->next;
    } else if (!reported) {
      diag_at(ds_error, ec_attribute_not_allowed, &attribute->position);
      reported = true;
    }
    attribute = next;
  }
  return kept;
}

/* Unlinks the attributes of `from` that `take` selects, in order, giving them the location. */
attribute_entry* take_attributes(attribute_list* from, bool (*take)(const attribute_entry*), uint8_t location) {
  // Disabled and empty entries stay in the list they came from, whatever the predicate says.
  attribute_entry* taken = take_from_attribute_list(from, [take](const attribute_entry* attribute) {
    return attribute->kind != ak_disabled && attribute->kind != ak_empty && take(attribute);
  });
  for (attribute_entry* attribute = taken; attribute; attribute = attribute->next) attribute->location = location;
  return taken;
}

bool belongs_to_entity(const attribute_entry* attribute) { return !attribute_stays_with_type(attribute); }

}  // namespace

void scan_specifier_attribute_list(specifier_scan& scan) {
  if (scan.options & dso_secondary) {
    diag_at(ds_warning, ec_secondary_specifier_ignored, &curr_token.start);
    // Read to move past them; the attributes themselves are dropped.
    read_attribute_list(al_specifiers);
    return;
  }
  attribute_entry* list = drop_disallowed_attributes(read_attribute_list(al_specifiers), scan.options);
  // One standard attribute decides the treatment of the whole list, including GNU attributes read
  // together with it.
  attribute_entry* first_standard = list;
  while (first_standard && first_standard->syntax != as_standard) first_standard = first_standard->next;
  if (scan.positions) scan.positions->ranges[1].end = curr_token.start;
  if (!first_standard) {
    // GNU attributes are no specifier: they leave a tag definition allowed.
    append_attribute_list(&scan.state->specifier_attributes, list);
    scan.keeps_definition_allowed = true;
    return;
  }
  // A standard attribute among the specifiers appertains to the type before it; the
  // declarator follows. Before any type it appertains to nothing: this list is dropped, the
  // attributes read before it stay.
  if (scan.seen & (ssb_type | ssb_leading_void)) {
    append_attribute_list(&scan.state->specifier_attributes, list);
    scan.ended = true;
    return;
  }
  diag_at(ds_error, ec_unattached_attribute, &first_standard->position);
}

void sort_decl_spec_attributes(specifier_scan& scan) {
  decl_parse_state* state = scan.state;
  if (!state->attributes.head && !state->specifier_attributes.head) return;
  // Both groups are unlinked before either is appended, so an attribute that has just moved is not
  // tested again in its new list. Each mover also gets the location of its destination.
  attribute_entry* to_entity = take_attributes(&state->specifier_attributes, belongs_to_entity, al_declaration_start);
  attribute_entry* to_type = take_attributes(&state->attributes, attribute_stays_with_type, al_specifiers);
  append_attribute_list(&state->attributes, to_entity);
  append_attribute_list(&state->specifier_attributes, to_type);
  // The type is passed by address, so applying the attributes can replace scan.type.
  if (state->specifier_attributes.head)
    apply_declarator_type_attributes(state->specifier_attributes.head, &scan.type, state);
}
