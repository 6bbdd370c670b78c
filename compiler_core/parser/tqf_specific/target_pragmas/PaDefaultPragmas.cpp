// "#pragma function", "#pragma memory", "#pragma dataseg" and "#pragma constseg".
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDefaultPragmas.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTargetFailure.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaPragmaTokens.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <cstring>
#include <string>

namespace {

enum PragmaKind : uint8_t { kFunction = 24, kMemory = 27 };

constexpr size_t kLongestSegmentName = 255;

PaPragmaDefaults defaults;

DiSourceRange range_of(const pending_pragma& pragma) {
  return pa_source_range(&pragma.position, &pragma.end_position);
}

// The target's handle of a segment request; 0 after it refused.
uintptr_t segment_handle(const char* name, bool constants, const PaKeywordRecord* memory, const pending_pragma& pragma,
                         bool memoryPragma) {
  try {
    // The flag tells a request without a memory from one whose memory has number 0, since both
    // pass 0 as the number.
    return PaTargetStuff::Instance().SegmentPragma(name, constants, memory != nullptr,
                                                   memory ? uint8_t(memory->number) : 0, range_of(pragma),
                                                   memoryPragma);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return 0;
  }
}

// Looks at the current token without consuming it; the caller steps past the keyword once it has
// accepted it.
const PaKeywordRecord* memory_keyword() {
  const PaKeywordRecord* keyword = pa_pragma_keyword();
  return keyword && keyword->token == pa_memory_attribute_token ? keyword : nullptr;
}

// A segment name: an identifier, or a string literal of at most 255 characters.
bool take_segment_name(std::string* name) {
  if (curr_token.code == tok_identifier) {
    *name = curr_token.locator.identifier->spelling;
    get_token();
    return true;
  }
  const constant_entry* literal = curr_token.code == tok_string_literal ? curr_token.constant : nullptr;
  // The length is counted up to the first null byte: 255 characters pass and 256 are refused. A
  // refused token stays current and the name is left untouched.
  if (!literal || literal->kind != ck_string || !literal->string.bytes ||
      std::strlen(literal->string.bytes) > kLongestSegmentName)
    return false;
  *name = literal->string.bytes;
  get_token();
  return true;
}

// "dataseg" or "constseg" "(" name ")" [":" memory] of "#pragma memory".
bool memory_pragma_segment(const pending_pragma& pragma, bool constants) {
  get_token();
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return false;
  std::string name;
  if (!take_segment_name(&name)) {
    diag_warning_at(ec_zrn_PragmaMemorySyntaxError, &pragma.position);
    return false;
  }
  if (!expect_token_or_diag(tok_rparen, ec_exp_rparen)) return false;
  const PaKeywordRecord* memory = nullptr;
  if (curr_token.code == tok_colon) {
    get_token();
    memory = memory_keyword();
    if (!memory) {
      diag_warning_at(ec_zrn_PragmaMemorySyntaxError, &pragma.position);
      return false;
    }
    get_token();
  }
  // Stored only once the whole form has been read, so a syntax error above leaves the handle that
  // memory_pragma requested with the empty name.
  defaults.segmentHandle = segment_handle(name.c_str(), constants, memory, pragma, true);
  return true;
}

bool memory_pragma(const pending_pragma& pragma) {
  if (!defaults.segmentPragmasEnabled) {
    diag_warning_at(ec_zrn_old_pragma, &pragma.position);
    return false;
  }
  defaults.memoryWord = empty_qualifier_set;
  defaults.segmentHandle = segment_handle("", false, nullptr, pragma, true);
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  if (const PaKeywordRecord* memory = memory_keyword()) {
    pa_apply_memory_keyword(*memory, &defaults.memoryWord);
    get_token();
    return true;
  }
  if (pa_pragma_default()) {
    get_token();
    return true;
  }
  if (pa_pragma_word_is("dataseg") || pa_pragma_word_is("constseg"))
    return memory_pragma_segment(pragma, pa_pragma_word_is("constseg"));
  diag_warning_at(ec_zrn_PragmaMemorySyntaxError, &pragma.position);
  return false;
}

void reset_function_defaults() {
  defaults.functionWord = empty_qualifier_set;
  std::memset(defaults.functionObjectAttributes, 0, sizeof defaults.functionObjectAttributes);
  defaults.functionVector = 0;
  defaults.functionVectorGiven = false;
}

// `intrinsic` "(" number ")": the number must be an integer constant and is not kept.
bool function_pragma_intrinsic() {
  get_token();
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return false;
  uint64_t number = 0;
  if (!pa_pragma_integer(&number)) return false;
  if (!expect_token_or_diag(tok_rparen, ec_exp_rparen)) return false;
  // Reached only after the closing parenthesis, so a malformed intrinsic item does not set the
  // attribute.
  pa_set_object_attribute(defaults.functionObjectAttributes, PaAttributeKind::Function, 0);
  return true;
}

// "[" vector "]".
bool function_pragma_vector(const pending_pragma& pragma) {
  get_token();
  // Saved before the number is scanned, because the scan moves the current token on and the range
  // warning should point at the number itself.
  source_position at = curr_token.start;
  uint64_t vector = 0;
  if (!pa_pragma_integer(&vector)) {
    diag_warning_at(ec_zrn_PragmaFunctionSyntaxError, &pragma.position);
    return false;
  }
  // The vector is stored in 32 bits: 4294967295 is accepted, while 4294967296 would be cut to 0
  // and is refused instead.
  if (vector > UINT32_MAX) {
    diag_warning_at(ec_exp_int_constant, &at);
    return false;
  }
  if (!expect_token_or_diag(tok_rbracket, ec_exp_rbracket)) return false;
  // One vector is kept, so a later item replaces an earlier one: [3] [5] leaves 5.
  defaults.functionVector = uint32_t(vector);
  defaults.functionVectorGiven = true;
  return true;
}

// One item of the list; false when the pragma ends with it.
bool function_pragma_item(const pending_pragma& pragma, bool* failed) {
  if (const PaKeywordRecord* keyword = pa_pragma_keyword()) {
    switch (keyword->token) {
      case pa_memory_attribute_token: pa_apply_memory_keyword(*keyword, &defaults.functionWord); break;
      case pa_type_attribute_token:
        pa_apply_type_keyword(*keyword, pa_slot_is_function_type_attribute, &defaults.functionWord);
        break;
      default:
        pa_apply_object_keyword(*keyword, pa_slot_is_function_object_attribute, defaults.functionObjectAttributes);
        break;
    }
    get_token();
    return true;
  }
  // Sets the failure flag and the result together: a parsed item gives failed = false and returns
  // true to go on, a bad one gives failed = true and returns false.
  if (pa_pragma_word_is("intrinsic")) return !(*failed = !function_pragma_intrinsic());
  if (curr_token.code == tok_lbracket) return !(*failed = !function_pragma_vector(pragma));
  if (pa_pragma_default()) {
    reset_function_defaults();
    get_token();
    return false;
  }
  diag_warning_at(ec_zrn_PragmaFunctionSyntaxError, &pragma.position);
  *failed = true;
  return false;
}

bool function_pragma(const pending_pragma& pragma) {
  if (!defaults.functionPragmaEnabled) {
    diag_warning_at(ec_zrn_old_pragma, &pragma.position);
    return false;
  }
  reset_function_defaults();
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  bool failed = false;
  while (curr_token.code != tok_end_of_source && function_pragma_item(pragma, &failed)) {
  }
  return !failed;
}

}  // namespace

const PaPragmaDefaults& pa_pragma_defaults() { return defaults; }

// The enable switches are reset as well, so pa_enable_old_pragmas has to be called after this, not
// before.
void pa_reset_pragma_defaults() { defaults = {}; }

void pa_enable_old_pragmas(bool functionPragma, bool segmentPragmas) {
  defaults.functionPragmaEnabled = functionPragma;
  defaults.segmentPragmasEnabled = segmentPragmas;
}

void PaFunctionAndMemoryPragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  bool done = pragma->description->kind == kFunction ? function_pragma(*pragma) : memory_pragma(*pragma);
  end_rescan_of_pragma_tokens(!done);
}

bool PaDatasegPragma(const pending_pragma& pragma, bool constants) {
  if (!defaults.segmentPragmasEnabled) {
    diag_warning_at(ec_zrn_old_pragma, &pragma.position);
    return false;
  }
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  if (pa_pragma_default()) {
    get_token();
    defaults.segmentHandle = segment_handle("", constants, nullptr, pragma, false);
    return true;
  }
  const PaKeywordRecord* memory = memory_keyword();
  if (memory) get_token();
  std::string name;
  if (!take_segment_name(&name)) {
    diag_warning_at(constants ? ec_zrn_PragmaConstsegSyntaxError : ec_zrn_PragmaDatasegSyntaxError, &pragma.position);
    return false;
  }
  defaults.segmentHandle = segment_handle(name.c_str(), constants, memory, pragma, false);
  return true;
}
