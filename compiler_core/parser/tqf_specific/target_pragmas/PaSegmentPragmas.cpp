// The segment and section pragmas and the table they fill.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaSegmentPragmas.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDeclarationChecks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTargetFailure.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaPragmaTokens.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <cstring>

namespace {

constexpr int32_t kUndeclaredSegment = 2155;    // Pa053
constexpr int32_t kIncompatibleSegment = 2156;  // Pa054
constexpr int32_t kInvalidAlignment = 2163;     // Pa061

std::map<std::string, PaSegment> segments;

// A qualifier or attribute keyword at the current token, added to the word or the set; the
// pragma's tokens may come as keywords or as plain identifiers.
bool segment_qualifier(qualifier_set* word, pa_object_attribute_set attributes) {
  // The token is only examined here. The caller's loop moves past it after a true result, so a
  // false result leaves the token in place to be read as the start of the alignment.
  const char* spelling = pa_pragma_word();
  if (curr_token.code == tok_kw_const || (spelling && std::strcmp(spelling, "const") == 0)) {
    word->qualifiers |= tq_const;
    return true;
  }
  if (curr_token.code == tok_kw_volatile || (spelling && std::strcmp(spelling, "volatile") == 0)) {
    word->qualifiers |= tq_volatile;
    return true;
  }
  const PaKeywordRecord* keyword = pa_pragma_keyword();
  if (!keyword) return false;
  switch (keyword->token) {
    case pa_memory_attribute_token: pa_apply_memory_keyword(*keyword, word); return true;
    case pa_type_attribute_token: pa_apply_type_keyword(*keyword, pa_slot_is_data_type_attribute, word); return true;
    case pa_object_attribute_token:
      // The attribute set is an array, so this parameter points into the caller's segment and the
      // keyword is recorded there, not in a local copy.
      pa_apply_object_keyword(*keyword, pa_slot_is_data_object_attribute, attributes);
      return true;
    default: return false;
  }
}

// The alignment after the qualifiers: a power of two that fits in 32 bits.
std::optional<uint32_t> scan_alignment(bool* valid) {
  // Taken before the scan, which moves the current token on, so that a refused alignment is
  // reported where its expression starts.
  source_position at = curr_token.start;
  constant_entry value;
  std::memset(static_cast<void*>(&value), 0, sizeof value);
  scan_integral_constant_expression(&value);
  // Anything but an integer constant becomes 0 and fails the test below along with a written 0. A
  // power of two shares no bit with its predecessor: 8 & 7 is 0 and passes, while 6 & 5 is 4 and
  // is refused.
  uint64_t alignment = value.kind == ck_integer ? value.integer.value : 0;
  *valid = alignment != 0 && alignment <= UINT32_MAX && (alignment & (alignment - 1)) == 0;
  if (!*valid) diag_error_at(kInvalidAlignment, &at);
  return uint32_t(alignment);
}

bool same_segment(const PaSegment& a, const PaSegment& b) {
  return a.type->IsSame(b.type) && a.alignment == b.alignment &&
         std::memcmp(a.attributes, b.attributes, sizeof a.attributes) == 0;
}

}  // namespace

const std::map<std::string, PaSegment>& pa_segment_table() { return segments; }

void pa_reset_segment_table() { segments.clear(); }

bool PaSegmentPragma(const pending_pragma& pragma) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  const char* literal = pa_pragma_take_string();
  if (!literal) return false;
  std::string name = literal;
  PaSegment segment;
  while (segment_qualifier(&segment.word, segment.attributes)) get_token();
  // The end token here means that no alignment was written; the optional then stays empty instead
  // of taking a default number.
  if (curr_token.code != tok_end_of_source) {
    bool valid = false;
    segment.alignment = scan_alignment(&valid);
    if (!valid) return false;
  }
  DiSourceRange range = pa_source_range(&pragma.position, &pragma.end_position);
  try {
    PaTargetStuff& target = PaTargetStuff::Instance();
    PaType* qualified_void = pa_type_for(pa_apply_qualifiers(cached_void_type(), segment.word));
    PaType* type = target.SegmentType(name.c_str(), qualified_void, range);
    if (!type) return false;
    // A type that already names a memory keeps it; otherwise the target's default memory is
    // applied. If that yields null, the type is used as it stands, so a stored segment's type is
    // never null.
    PaType* placed = type->HasMemoryAttribute() ? type : target.DefaultMemoryPointee(type, &pragma.position);
    segment.type = placed ? placed : type;
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return false;
  }
  segment.position = pragma.position;
  auto [entry, added] = segments.emplace(name, segment);
  if (!added && !same_segment(entry->second, segment))
    diag_with_position_at(ds_error, kIncompatibleSegment, &pragma.position, &entry->second.position);
  return true;
}

type_entry* PaSegmentPointerType(const char* name) {
  auto entry = segments.find(name);
  if (entry != segments.end()) return entry->second.type->PointerTo()->FrontEndType();
  diag_error_at(kUndeclaredSegment, diag_token_position());
  // The pointer to void lets the expression around the operator still get a type after the error.
  return pa_type_for(cached_void_type())->PointerTo()->FrontEndType();
}

// The constant's address must refer to a function_name_record whose text is the segment name,
// since the cast is unchecked. The record's entity is overwritten with the pointer type on both
// paths.
void PaCheckSegmentOperand(constant_entry* constant) {
  auto* record = static_cast<function_name_record*>(constant->address.entity);
  auto entry = segments.find(record->text);
  // An undeclared segment was reported when the operator asked for its type.
  if (entry == segments.end()) {
    record->entity = pa_type_for(cached_void_type())->PointerTo()->FrontEndType();
    return;
  }
  record->entity = entry->second.type->PointerTo()->FrontEndType();
  if (!PaCheckSegmentConstant(constant, entry->second.position)) make_error_constant(constant);
}
