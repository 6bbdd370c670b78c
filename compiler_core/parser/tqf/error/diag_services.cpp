/* Internal errors, assertion reports, catastrophes and command-line errors, issued through the
   front end's diagnostics; and the precompiled-header progress lines. */
#include "compiler_core/parser/tqf/error/diag_services.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/error/pch_bookkeeping.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Longer paths keep their last 412 characters, since the end holds the file's own name: a path of
// 500 characters loses its first 88.
constexpr size_t reported_file_name_length = 412;
constexpr source_position command_line_position = {0, 1, 0, 0, -1};

/* The first failed check whose report waits for the wrap-up. */
struct pending_assertion {
  // Tells a recorded failure from none; the strings cannot, since an empty function text or detail
  // is a valid record.
  bool recorded;
  // The strings are owned copies, so the caller's buffers need not live until the wrap-up.
  std::string file_name;
  uint32_t line;
  std::string function_text;
  std::string detail;
};

pending_assertion pending = {};

/* Set while an internal error is reported, so that a failure on that road is reported by the
   console alone instead of looping. */
bool reporting_internal_error = false;

/* A stopping message comes back only when it was not delivered (a repeat of it was
   suppressed); the compilation stops all the same. */
[[noreturn]] void stop_compilation() { throw MsConsoleException{}; }

// The shared road of the catastrophic and command-line stops. The two strings, either of which may
// be null, go to the first two string slots by pointer, so they must live until the issuer is
// done. Control never returns to the caller: either the issuer throws or the stop after it does.
[[noreturn]] void issue_catastrophe(int32_t number, const source_position* position, diag_severity severity,
                                    const char* string1, const char* string2) {
  // Tested before the slots are touched, because this number forms no message and leaves by its
  // own exception type.
  if (number == ec_out_of_memory) throw MsConsole::BadAlloc();
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = string1;
  diag_fill_ins.strings[1] = string2;
  issue_diagnostic(number, position, severity, dk_plain, -1);
  stop_compilation();
}

std::string line_text(uint32_t line) {
  if (suppress_assertion_line_numbers) return "<suppressed>";
  return std::to_string(line);
}

}  // namespace

void diag_internal_error(const char* text) {
  // The console gets the text directly in two cases: a second internal error raised while the
  // first is being delivered, and a failure before the hooks that delivery needs are installed.
  if (reporting_internal_error || !console_hooks_installed()) MsConsole::Instance().InternalError("Front end", text);
  // The flag is reset by a destructor because delivery may leave by an exception; a flag left set
  // would send later internal errors straight to the console.
  struct reporting {
    reporting() { reporting_internal_error = true; }
    ~reporting() { reporting_internal_error = false; }
  } guard;
  deliver_fe_message(0, diag_token_position(), ds_internal_error, -1, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, text,
                     nullptr, nullptr, 0);
  std::abort();  // an internal error never comes back from the console
}

void report_assertion_failure(const char* file_name, uint32_t line, const char* function_text, const char* detail) {
  size_t length = std::strlen(file_name);
  // Skips the excess at the front; a name of exactly 412 characters is kept whole.
  std::string file = length > reported_file_name_length ? file_name + (length - reported_file_name_length) : file_name;
  std::string text;
  if (function_text) {
    std::string details = detail ? detail : "";
    text = std::string("assertion failed: ") + function_text + (details.empty() ? "" : " ") + details + " (" + file +
           ", line " + line_text(line) + ")\n";
  } else {
    text = "assertion failed at: \"" + file + "\", line " + line_text(line) + "\n";
  }
  diag_internal_error(text.c_str());
}

void record_curr_assert_location(const char* file_name, uint32_t line, const char* function_text, const char* detail) {
  if (!file_name) assertion_failed("record_curr_assert_location:", "no file name");
  // The first record wins; later ones are dropped until the pending one is cleared.
  if (pending.recorded) return;
  pending = {true, file_name, line, function_text ? function_text : "", detail ? detail : ""};
}

void report_pending_assertion() {
  if (!pending.recorded) return;
  // The pointers passed on point into this local copy, so clearing the pending record during the
  // report cannot leave them dangling.
  pending_assertion reported = pending;
  report_assertion_failure(reported.file_name.c_str(), reported.line,
                           reported.function_text.empty() ? nullptr : reported.function_text.c_str(),
                           reported.detail.c_str());
}

void clear_pending_assertion() { pending = {}; }

void catastrophic_error(int32_t number) {
  issue_catastrophe(number, diag_token_position(), ds_catastrophe, nullptr, nullptr);
}

void catastrophic_error_with_text(int32_t number, const char* text) {
  issue_catastrophe(number, diag_token_position(), ds_catastrophe, text, nullptr);
}

void diag_catastrophe_with_string_at(int32_t number, const source_position* position, const char* text) {
  issue_catastrophe(number, position, ds_catastrophe, text, nullptr);
}

void diag_catastrophe_with_strings_at(int32_t number, const char* text, const char* text2,
                                      const source_position* position) {
  issue_catastrophe(number, position, ds_catastrophe, text, text2);
}

void catastrophe_with_file_error(int32_t number, const char* file_name, int error_number) {
  issue_catastrophe(number, diag_token_position(), ds_catastrophe, file_name, std::strerror(error_number));
}

void command_line_catastrophe_with_text(int32_t number, const char* text) {
  issue_catastrophe(number, &command_line_position, ds_command_line, text, nullptr);
}

void command_line_catastrophe(int32_t number) {
  issue_catastrophe(number, &command_line_position, ds_command_line, nullptr, nullptr);
}

void print_pch_message(int32_t number, const char* text) {
  if (pch_messages_off) return;
  // The text is filled in here rather than handed to printf as a format.
  const char* arguments[] = {primary_source_file_name ? primary_source_file_name : "", text ? text : ""};
  size_t next_argument = 0;
  std::string line;
  for (const char* p = fe_message_text(number); *p; ++p) {
    // A doubled percent sign becomes one and is stepped over whole, so "%%s" prints "%s" and takes
    // no argument.
    if (p[0] == '%' && p[1] == '%') {
      line += '%';
      ++p;
      continue;
    }
    // With both arguments used, a further "%s" is copied as it stands. "%s: 100%% %s" with a.cpp
    // and x gives "a.cpp: 100% x".
    if (p[0] == '%' && p[1] == 's' && next_argument < 2) {
      line += arguments[next_argument++];
      ++p;
      continue;
    }
    line += *p;
  }
  std::fprintf(fe_output_stream, "%s\n", line.c_str());
}

void not_built_yet(const char* routine) { diag_internal_error((std::string(routine) + ": not built yet").c_str()); }

void hook_not_installed(const char* hook) { diag_internal_error((std::string(hook) + ": hook not installed").c_str()); }

void unsupported_mode(const char* routine, const char* mode) {
  diag_internal_error((std::string(routine) + ": " + mode + " is not supported").c_str());
}
