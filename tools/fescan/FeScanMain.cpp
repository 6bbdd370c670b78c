// fescan: runs the front end's scanner and preprocessor over one source file, as the compiler
// will once its translation-unit frame exists: messages on the console in the compiler's form,
// optionally the tokens one per line or preprocessed output. Exit status 0, or 2 after an error or a
// stop. It sets up only what scanning needs: IL memory, the STM8 integer and float sizes for
// literals, the identifier table and the keywords of the chosen language mode.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/keywords.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/preproc/directives.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/stm8/data/TcTypeSizes.h"
#include "compiler_core/util/scalar/SsFloatType.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <string>

namespace {

// Turns the command line into front-end settings, builds the types and IL the scanner rests on,
// then pulls one source file through it. Parsing writes the language mode, macros and search
// directories straight into front-end globals and keeps only the tool's own choices in the options
// object. Control then runs in a fixed order: types and IL memory, front-end modules, per-unit
// state, source file. After that either the preprocess-only driver consumes the file or a loop
// fetches tokens to the end. The console's error count, or an exception thrown on a stop, decides
// the exit status.
struct options {
  const char* source = nullptr;
  const char* preprocess_flags = nullptr;
  const char* preprocess_output = nullptr;
  bool tokens = false;
  bool remarks = false;
  std::set<int32_t> misra_rules;
};

// Returns the status as well as printing, so main can hand it straight back; bad usage thus shares
// status 2 with errors.
int usage() {
  std::cerr << "usage: fescan [--c99] [--cplusplus] [--gnu] [--kr] [--strict] [--remarks] [--misra=N,...]\n"
               "              [-DNAME[=VALUE]] [-UNAME] [-IDIR] [--tokens] [--preprocess=[n][l][c] OUTPUT] SOURCE\n";
  return 2;
}

// The rule set lives in a function static because the rule_active hook captures nothing and so
// cannot reach the options object.
std::set<int32_t>& active_rules() {
  static std::set<int32_t> rules;
  return rules;
}

// Fails on an unknown dash option or when no source was named. A lone "-" passes as a source name,
// and a later source replaces an earlier one. It has to run before the set-up functions, which
// work under the modes it stores.
bool parse(int argc, char** argv, options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--c99") {
      c99_mode = true;
    } else if (a == "--cplusplus") {
      language_dialect = ld_cplusplus;
    } else if (a == "--kr") {
      language_dialect = ld_old_c;
    } else if (a == "--gnu") {
      type_language.gnu_c_mode = true;
    } else if (a == "--strict") {
      strict_mode = true;
    } else if (a == "--remarks") {
      o->remarks = true;
    } else if (a == "--tokens") {
      o->tokens = true;
    } else if (a.rfind("--misra=", 0) == 0) {
      // The list starts at index 8, just past "--misra=". For "--misra=12,7" the comma is at 10,
      // so 12 goes in and the scan resumes at 11; no further comma is found, the end of the string
      // stands in for it, and 7 goes in.
      for (size_t at = 8; at < a.size();) {
        size_t comma = a.find(',', at);
        if (comma == std::string::npos) comma = a.size();
        o->misra_rules.insert(std::stoi(a.substr(at, comma - at)));
        at = comma + 1;
      }
    } else if (a.rfind("-D", 0) == 0 || a.rfind("-U", 0) == 0) {
      // Definitions and removals share one list, so their command-line order is kept: "-DA=1 -UA"
      // stores "A=1" with false, then "A" with true.
      command_line_macros.push_back({a.substr(2), a[1] == 'U'});
    } else if (a.rfind("-I", 0) == 0) {
      source_input_settings.search_list.push_back({a.substr(2), false});
    } else if (a.rfind("--preprocess=", 0) == 0 && i + 1 < argc) {
      // Skips the 13 characters of "--preprocess=" in argv itself, not in the string a, which dies
      // with this iteration. Empty flags still leave a non-null pointer, and that alone turns
      // preprocessing on. Without a following argument the branch is not taken and the option is
      // refused below.
      o->preprocess_flags = argv[i] + 13;
      o->preprocess_output = argv[++i];
    } else if (a[0] == '-' && a != "-") {
      return false;
    } else {
      o->source = argv[i];
    }
  }
  // Settled after the loop so that --gnu and --cplusplus work in either order; the two GNU modes
  // are never left on together here.
  if (type_language.gnu_c_mode && language_dialect == ld_cplusplus) {
    type_language.gnu_c_mode = false;
    type_language.gnu_cplusplus_mode = true;
  }
  type_language.gnu_version = 40000;
  return o->source != nullptr;
}

/* The STM8 sizes of the target's type table: int 16 bits, long and long long 32, every
   floating type the 32-bit float. */
void set_up_types() {
  // Static because pa_float_kind_types keeps its address after this function returns.
  static const SsFloatType target_float(32, 8, true, SsFloatType::kToNearest);
  target_types.short_type = {TcBasicKindSize("short int"), 1};
  target_types.int_type = {TcBasicKindSize("int"), 1};
  target_types.long_type = {TcBasicKindSize("long int"), 1};
  target_types.long_long_type = {TcBasicKindSize("long long int"), 1};
  // The target has no integer kinds of its own; the front end's extra kinds scan as 24-bit.
  for (int kind = ik_extended_1; kind <= ik_unsigned_extended_6; ++kind) target_types.extended_integers[kind] = {3, 1};
  target_types.float_types[0] = {TcBasicKindSize("float"), 1};
  target_types.float_types[1] = {TcBasicKindSize("double"), 1};
  target_types.float_types[2] = {TcBasicKindSize("long double"), 1};
  target_types.bits_per_byte = 8;
  target_types.wchar_t_int_kind = ik_unsigned_short;
  target_types.bool_int_kind = ik_unsigned_char;
  target_types.char16_t_int_kind = ik_unsigned_short;
  target_types.char32_t_int_kind = ik_unsigned_long;
  target_types.plain_char_is_signed = true;
  // Keeps the per-kind signedness table in agreement with plain_char_is_signed, set just above.
  int_kind_is_signed[ik_char] = 1;
  type_language.enum_types_are_integral = true;
  pa_float_kind_types[0] = pa_float_kind_types[1] = pa_float_kind_types[2] = &target_float;
  // The two empty lambdas discard what they are handed, so nothing is recorded through these
  // hooks.
  fe_adapter_hooks.record_il_scope = [](il_scope*) {};
  fe_unit_hooks.record_builtin_type = [](type_entry*) {};
  // Static for two reasons: the hook gives out its address long after this function has ended, and
  // a lambda without captures can still name it. A single object is enough for the single file
  // scanned.
  static scope_list_tails tails;
  fe_unit_hooks.file_scope_tails = [] { return &tails; };
  mem_manage_pre_init();
  create_initial_regions();
  set_il_prefix_sizes();
  il_init_for_compilation();
  // The file-scope region is made current before the file scope itself is allocated, so keep these
  // two lines in this order.
  set_current_il_region(file_scope_region_number);
  il_header.file_scope = alloc_il_scope(0, 1, nullptr);
  // Stays below the assignments to target_types, so that the integer sizes are in place when the
  // limits are set up.
  init_integer_limits();
  reset_fold_settings();
}

// Expects set_up_types to have run. The settings are reset first, the options are laid over them,
// and the translation-unit initialisers come last; moving a reset below the option code would put
// the chosen settings at risk.
void set_up_front_end(const options& o) {
  MsConsole& console = MsConsole::Instance();
  console.SetRemarksEnabled(o.remarks);
  console.SetWarningsEnabled(true);
  active_rules() = o.misra_rules;
  // Looks the rule up at each call; with no --misra option the set is empty and every rule counts
  // as inactive.
  fe_console_hooks.rule_active = [](int32_t rule) { return active_rules().count(rule) != 0; };
  // Messages name macros through the adapter's symbol objects, as in the compiler.
  fe_console_hooks.symbol_for = [](const symbol_entry* symbol) -> const PaSymbol* {
    return SymbolForFrontEndSymbol(const_cast<symbol_entry*>(symbol));
  };
  extension_mode = 1;
  reset_lexical_settings();
  reset_literal_settings();
  diag_pre_init();
  diag_init_for_compilation();
  source_position_init_for_compilation();
  sym_tbl_one_time_init();
  sym_tbl_init();
  sym_tbl_reset_for_trans_unit();
  declare_reset_for_trans_unit();
  lexical_one_time_init();
  lexical_init_for_compilation();
  pragma_kinds_init_for_compilation();
  preproc_init_for_compilation();
  init_keywords();
  if (o.preprocess_flags) {
    // The letters may come in any order. Mind that l works the other way round from n and c: its
    // absence sets no_line_commands. So "nc" gives preprocessed output with comments kept and no
    // line commands.
    lexical_settings.preprocess_output = std::strchr(o.preprocess_flags, 'n') != nullptr;
    lexical_settings.no_line_commands = std::strchr(o.preprocess_flags, 'l') == nullptr;
    lexical_settings.keep_comments = std::strchr(o.preprocess_flags, 'c') != nullptr;
    // Binary mode keeps the C library from rewriting line ends on Windows.
    pp_output_stream = std::fopen(o.preprocess_output, "wb");
    // An output that cannot be opened ends the program here with status 2, before the source file
    // is touched.
    if (!pp_output_stream) {
      std::perror(o.preprocess_output);
      std::exit(2);
    }
  }
  // Tests the pointer, not the letters, so "--preprocess=" with no letters still selects this
  // mode.
  preprocess_only_settings.preprocessing_only = o.preprocess_flags != nullptr;
  lexical_settings.variadic_macros = true;
  lexical_init_for_translation_unit();
  preproc_init_for_translation_unit();
  // Comes after both unit initialisers, so the macros are defined into the state of this
  // translation unit.
  define_predefined_macros();
}

// Prints position, token name and, for identifiers alone, the spelling: an identifier count at
// sequence 3, column 5 starts with "3:5" and ends with "count". The locator's identifier is
// followed for no other token.
void print_token() {
  std::printf("%u:%u %s", curr_token.start.seq, curr_token.start.column, token_names[curr_token.code]);
  if (curr_token.code == tok_identifier) std::printf(" %s", curr_token.locator.identifier->spelling);
  std::printf("\n");
}

int run(const options& o) {
  set_up_types();
  set_up_front_end(o);
  open_source_file(o.source, -1, false, false);
  // With both options given, --tokens wins and the loop below does the scanning, though the
  // preprocessing settings stay in force.
  if (o.preprocess_flags && !o.tokens) {
    preprocess_only_unit();
  } else {
    // Runs even when no tokens are to be printed, because fetching them is what makes the scanner
    // report its messages.
    while (get_token() != tok_end_of_source) {
      if (o.tokens) print_token();
    }
  }
  // Reached by both branches, whether or not an output file was opened.
  finish_pp_output();
  return MsConsole::Instance().ErrorCount() ? 2 : 0;
}

}  // namespace

// The exception handler turns a stop raised anywhere inside run into status 2, the same as counted
// errors.
int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  options o;
  if (!parse(argc, argv, &o)) return usage();
  try {
    return run(o);
  } catch (const MsConsoleException&) {
    return 2;
  }
}
