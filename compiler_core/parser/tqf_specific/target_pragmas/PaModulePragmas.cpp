// The module pragmas: each reads its tokens after the pragma's name and records what it says;
// a pragma that fails is dropped from the failing token on.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaModulePragmas.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDefaultPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaEntityLists.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaPragmaTokens.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaSegmentPragmas.h"

#include <cstring>

namespace {

enum PragmaKind : uint8_t {
  kDataseg = 41,
  kConstseg = 42,
  kSegment = 43,
  kSection = 44,
  kRtmodel = 55,
  kQvueSupport = 56,
  kModuleName = 57,
  kPublicEqu = 58,
  kKeepDefinition = 60,
  kBuildingRuntime = 61,
  kEarlyDynamicInitialization = 62,
};

constexpr int32_t kDuplicatePragma = 2162;  // Pa060

PaModulePragmaState state;

// Nothing is recorded until both strings are read, so a key without its value leaves no runtime
// model. The key is copied into a std::string first, because reading the value advances the token
// the key's pointer came from.
bool rtmodel_pragma(const pending_pragma& pragma) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  const char* key = pa_pragma_take_string();
  if (!key) return false;
  std::string keyText = key;
  if (!expect_token_or_diag(tok_comma, ec_exp_comma)) return false;
  const char* value = pa_pragma_take_string();
  if (!value) return false;
  pa_add_runtime_model(keyText, value, pa_source_range(&pragma.position, &pragma.end_position));
  return true;
}

bool qvue_support_pragma(const pending_pragma& pragma) {
  if (state.debuggerSupport) {
    diag_at(ds_error, kDuplicatePragma, &pragma.position);
    return false;
  }
  if (curr_token.code != tok_assign) {
    state.debuggerSupport = true;
    return true;
  }
  get_token();
  if (pa_pragma_word_is("basic") || pa_pragma_word_is("io")) {
    state.debuggerSupport = true;
    // The word must be tested before get_token, which replaces the token being compared.
    state.debuggerIoSupport = pa_pragma_word_is("io");
    get_token();
  }
  return true;
}

bool module_name_pragma(const pending_pragma& pragma) {
  if (state.moduleNameSeen) {
    diag_at(ds_error, kDuplicatePragma, &pragma.position);
    return false;
  }
  state.moduleNameSeen = true;
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  if (pa_pragma_default() || pa_pragma_word_is("library_build")) {
    state.moduleNameMode = pa_pragma_default() ? PaModuleNameMode::Default : PaModuleNameMode::LibraryBuild;
    get_token();
    return true;
  }
  const char* name = pa_pragma_take_string();
  if (!name) return false;
  state.moduleNameMode = PaModuleNameMode::Given;
  state.moduleName = name;
  return true;
}

// "= \"name\", value": a constant that fits in 32 bits.
bool public_equ_pragma() {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  const char* name = pa_pragma_take_string();
  if (!name) return false;
  std::string nameText = name;
  if (!expect_token_or_diag(tok_comma, ec_exp_comma)) return false;
  source_position at = curr_token.start;
  constant_entry value;
  std::memset(static_cast<void*>(&value), 0, sizeof value);
  scan_integral_constant_expression(&value);
  if (value.kind == ck_error) return false;
  int64_t number = int64_t(value.integer.value);
  // The type decides the range. A signed constant must lie in INT32_MIN to INT32_MAX, so
  // 3000000000 of a signed 64-bit type is refused, while 3000000000u passes because it is below
  // UINT32_MAX.
  bool fits = value.kind == ck_integer && (type_is_signed_integral(value.type) ? number >= INT32_MIN && number <= INT32_MAX
                                                                               : value.integer.value <= UINT32_MAX);
  if (!fits) {
    diag_at(ds_error, ec_exp_int_constant, &at);
    return false;
  }
  // A negative value is kept as its 32-bit pattern: -1 is stored as 4294967295.
  state.publicEquates.emplace_back(nameText, uint32_t(value.integer.value));
  return true;
}

}  // namespace

const PaModulePragmaState& pa_module_pragmas() { return state; }

void pa_reset_module_pragmas() { state = {}; }

// Called for a library requirement override that is bound to no declaration; overrides bound to a
// variable go to that variable's symbol instead.
void pa_add_module_requirement_override(PaLibraryAnnotation annotation) {
  state.requirementOverrides.push_back(std::move(annotation));
}

void PaTargetAdapterPragma(pending_pragma* pragma, void*, statement_entry*) {
  begin_rescan_of_pragma_tokens(pragma);
  bool done = false;
  switch (pragma->description->kind) {
    case kRtmodel: done = rtmodel_pragma(*pragma); break;
    case kQvueSupport: done = qvue_support_pragma(*pragma); break;
    case kModuleName: done = module_name_pragma(*pragma); break;
    case kBuildingRuntime:
      // The run-time library's own sources: the lowering then looks up a C++ unit's own
      // declaration of a run-time support routine before declaring one of its own.
      state.buildingRuntime = true;
      front_end_settings.building_runtime = true;
      done = true;
      break;
    case kEarlyDynamicInitialization:
      state.earlyDynamicInitialization = true;
      done = true;
      break;
    case kDataseg:
    // Both kinds share one parser; the flag is true for constseg and false for dataseg.
    case kConstseg: done = PaDatasegPragma(*pragma, pragma->description->kind == kConstseg); break;
    case kSegment:
    case kSection: done = PaSegmentPragma(*pragma); break;
    case kPublicEqu: done = public_equ_pragma(); break;
    case kKeepDefinition: done = pa_pragma_keep_definition(*pragma); break;
    default: diag_internal_error("PaTargetAdapterPragma: not a target adapter pragma");
  }
  end_rescan_of_pragma_tokens(!done);
}
