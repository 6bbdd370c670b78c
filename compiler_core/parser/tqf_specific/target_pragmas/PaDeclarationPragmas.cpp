// The pragmas bound to a declaration. Of each kind the first pending pragma is used and each
// further one is reported and dropped; a pragma that does not suit the declaration (a location
// on an automatic variable, a vector on a variable) stays pending and is rejected when the
// front end binds what is left.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDeclarationPragmas.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDefaultPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaEntityLists.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaPragmaTokens.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

enum PragmaKind : uint8_t {
  kTypeAttribute = 25,
  kObjectAttribute = 26,
  kLocation = 40,
  kVector = 45,
  kRequired = 46,
  kDataAlignment = 50,
};

// The vector lists routines keep as their target sets.
std::deque<PaVectorList> vectorLists;

// The first pending pragma of `kind`; each further one draws the warning `duplicate`.
pending_pragma* take_bound_pragma(uint8_t kind, int32_t duplicate) {
  pragma_kind_description* description = nullptr;
  pending_pragma* list = take_scope_pragmas_of_kind(kind, nullptr, nullptr, true, &description);
  if (!list) return nullptr;
  for (const pending_pragma* extra = list->next; extra; extra = extra->next) diag_warning_at(duplicate, &extra->position);
  free_pragma_list(list->next);
  list->next = nullptr;
  return list;
}

// Reads the pragma's tokens with `read` (false: the pragma failed and the rest is dropped).
template <class Read>
bool rescan(pending_pragma* pragma, Read read) {
  begin_rescan_of_pragma_tokens(pragma);
  bool done = read();
  end_rescan_of_pragma_tokens(!done);
  free_pending_pragma(pragma);
  return done;
}

// "= keywords" of a type_attribute pragma: memories and type attributes (of routines or of
// data) into `word`.
bool read_type_attributes(bool routine, qualifier_set* word) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  while (curr_token.code != tok_end_of_source) {
    const PaKeywordRecord* keyword = pa_pragma_keyword();
    if (!keyword) {
      diag(ds_error, ec_zrn_exp_type_attribute);
      return false;
    }
    switch (keyword->token) {
      case pa_memory_attribute_token: pa_apply_memory_keyword(*keyword, word); break;
      case pa_type_attribute_token:
        pa_apply_type_keyword(*keyword, routine ? pa_slot_is_function_type_attribute : pa_slot_is_data_type_attribute,
                              word);
        break;
      default: diag(ds_error, ec_zrn_object_attribute_not_allowed); break;
    }
    get_token();
  }
  return true;
}

// "= keywords" of an object_attribute pragma: object attributes into `set`.
bool read_object_attributes(pa_object_attribute_set set) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  while (curr_token.code != tok_end_of_source) {
    const PaKeywordRecord* keyword = pa_pragma_keyword();
    if (!keyword) {
      diag(ds_warning, ec_zrn_unrecognized_syntax_in_pragma);
      return false;
    }
    switch (keyword->token) {
      case pa_memory_attribute_token: diag(ds_error, ec_zrn_memory_not_allowed); break;
      case pa_type_attribute_token: diag(ds_error, ec_zrn_type_attribute_not_allowed); break;
      default: pa_apply_object_keyword(*keyword, [](uint32_t) { return true; }, set); break;
    }
    get_token();
  }
  return true;
}

// The type attribute pragma's word combined with the declaration's own.
qualifier_set with_type_attribute_pragma(qualifier_set declared, bool routine) {
  pending_pragma* pragma = take_bound_pragma(kTypeAttribute, ec_zrn_DuplicateTypePragma);
  if (!pragma) return declared;
  qualifier_set word = empty_qualifier_set;
  if (!rescan(pragma, [&] { return read_type_attributes(routine, &word); })) return declared;
  return pa_combine_qualifiers(declared, word, true);
}

// The object attribute pragma's set merged into the declaration's; attributes of the other
// kind of entity are reported (`wrong_kind`) and left out.
void merge_object_attribute_pragma(entity_attribute_record* declaration, bool (*fits)(uint32_t slot),
                                   int32_t wrong_kind, const pa_object_attribute_set defaults) {
  pa_object_attribute_set set{};
  if (pending_pragma* pragma = take_bound_pragma(kObjectAttribute, ec_zrn_DuplicateObjectPragma)) {
    source_position at = pragma->position;
    rescan(pragma, [&] { return read_object_attributes(set); });
    bool all_fit = true;
    for (uint32_t slot = 0; slot < 128; ++slot) {
      if (!(set[slot / 32] >> (slot % 32) & 1u) || fits(slot)) continue;
      set[slot / 32] &= ~(1u << (slot % 32));
      all_fit = false;
    }
    if (!all_fit) diag_warning_at(wrong_kind, &at);
  }
  if (defaults) pa_merge_object_attributes(set, defaults, false, false);
  pa_merge_object_attributes(declaration->object_attributes, set, false, false);
}

// "#pragma location": the declaration's own "@" placement wins over a different one.
void apply_location_pragma(entity_attribute_record* declaration) {
  pending_pragma* pragma = take_bound_pragma(kLocation, ec_zrn_DuplicateLocatePragma);
  if (!pragma) return;
  source_position at = pragma->position;
  location_record location{};
  bool read = rescan(pragma, [&] { return expect_token_or_diag(tok_assign, ec_exp_assign) && parse_location(&location); });
  if (!read) return;
  location_record own = declaration->location;
  if (merge_location(location, &own)) {
    diag_warning_at(ec_zrn_LocatedTwice, &at);
  } else {
    declaration->location = own;
  }
}

// An integer constant of the pragma; `negative` says whether its type is signed and its value
// below zero. False after a message.
bool scan_pragma_integer(uint64_t* value, bool* negative) {
  source_position at = curr_token.start;
  constant_entry constant;
  std::memset(static_cast<void*>(&constant), 0, sizeof constant);
  scan_integral_constant_expression(&constant);
  if (constant.kind != ck_integer) {
    if (constant.kind != ck_error) diag_at(ds_error, ec_exp_int_constant, &at);
    return false;
  }
  *value = constant.integer.value;
  *negative = type_is_signed_integral(constant.type) && int64_t(constant.integer.value) < 0;
  return true;
}

// "= alignment": a power of two no smaller than `minimum`.
bool read_data_alignment(uint64_t minimum, uint64_t* alignment) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  source_position at = curr_token.start;
  bool negative = false;
  if (!scan_pragma_integer(alignment, &negative)) return false;
  if (negative) {
    diag_at(ds_error, ec_zrn_exp_uint_constant, &at);
    return false;
  }
  if (*alignment == 0 || (*alignment & (*alignment - 1)) != 0 || *alignment < minimum) {
    diag_at(ds_error, ec_zrn_bad_data_alignment, &at);
    return false;
  }
  return true;
}

void apply_data_alignment_pragma(type_entry* type, entity_attribute_record* declaration) {
  pending_pragma* pragma = take_bound_pragma(kDataAlignment, ec_zrn_duplicate_pragma);
  if (!pragma) return;
  uint64_t minimum = type_is_error(type) ? 1 : pa_type_for(type)->Alignment();
  uint64_t alignment = 0;
  if (rescan(pragma, [&] { return read_data_alignment(minimum, &alignment); })) declaration->data_alignment = alignment;
}

// Every required pragma adds its entities.
void apply_required_pragmas(entity_attribute_record* declaration) {
  pragma_kind_description* description = nullptr;
  pending_pragma* list = take_scope_pragmas_of_kind(kRequired, nullptr, nullptr, true, &description);
  while (pending_pragma* pragma = list) {
    list = pragma->next;
    pragma->next = nullptr;
    rescan(pragma, [&] { return pa_parse_required_list(&declaration->required_entities); });
  }
}

// "= vector, vector, ...".
bool read_vectors(PaVectorList* vectors) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  for (;;) {
    uint64_t vector = 0;
    bool negative = false;
    if (!scan_pragma_integer(&vector, &negative)) return false;
    vectors->emplace_back(uint32_t(vector), 0u);
    if (curr_token.code != tok_comma) return true;
    get_token();
  }
}

// The vectors of "#pragma vector", else the one of "#pragma function"; empty without either.
PaVectorList routine_vectors() {
  const PaPragmaDefaults& defaults = pa_pragma_defaults();
  PaVectorList vectors;
  if (pending_pragma* pragma = take_bound_pragma(kVector, ec_zrn_DuplicateVectorPragma)) {
    source_position at = pragma->position;
    if (rescan(pragma, [&] { return read_vectors(&vectors); }) && defaults.functionVectorGiven)
      diag_warning_at(ec_zrn_VectorTwice, &at);
  } else if (defaults.functionVectorGiven) {
    vectors.emplace_back(defaults.functionVector, 0u);
  }
  return vectors;
}

}  // namespace

void pa_process_data_pragmas(type_entry** type, entity_attribute_record* declaration, int storage_category) {
  qualifier_set word = with_type_attribute_pragma(declaration->declaration_qualifiers, false);
  word = pa_combine_qualifiers(word, pa_pragma_defaults().memoryWord, false);
  pa_apply_declared_qualifiers(type, word);
  merge_object_attribute_pragma(declaration, pa_slot_is_data_object_attribute,
                                ec_zrn_PragmaObjectExpectedDOAttrs, nullptr);
  if (storage_category == 0) apply_location_pragma(declaration);
  if (storage_category == 0 || storage_category == 1) apply_data_alignment_pragma(*type, declaration);
  apply_required_pragmas(declaration);
}

void zrn_function_object_type_processing(type_entry** type, entity_attribute_record* declaration) {
  const PaPragmaDefaults& defaults = pa_pragma_defaults();
  qualifier_set word = with_type_attribute_pragma(declaration->declaration_qualifiers, true);
  pa_apply_declared_qualifiers(type, pa_combine_qualifiers(word, defaults.functionWord, false));
  merge_object_attribute_pragma(declaration, pa_slot_is_function_object_attribute,
                                ec_zrn_PragmaObjectExpectedFOAttrs, defaults.functionObjectAttributes);
  PaVectorList vectors = routine_vectors();
  if (!vectors.empty()) {
    if (declaration->target_set)
      PaInternalError("PaTQF - zrn_function_object_type_processing", "vector already set");
    declaration->target_set = &vectorLists.emplace_back(std::move(vectors));
  }
  apply_location_pragma(declaration);
  apply_required_pragmas(declaration);
}

bool pa_same_vector_lists(const void* a, const void* b) {
  const auto& first = *static_cast<const PaVectorList*>(a);
  const auto& second = *static_cast<const PaVectorList*>(b);
  if (first.size() != second.size()) return false;
  return std::all_of(first.begin(), first.end(), [&second](const auto& vector) {
    return std::find(second.begin(), second.end(), vector) != second.end();
  });
}
