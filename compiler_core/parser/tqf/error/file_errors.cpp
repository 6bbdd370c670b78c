/* File errors: the reason comes from the status the host's open routine left, and the file
   kind is a phrase of the catalogue ("source", "precompiled header", ...). */
#include "compiler_core/parser/tqf/error/file_errors.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/host_envir/host_files.h"

#include <cstring>

namespace {

// Every opening routine here fills a file_status through a host open routine and hands it to the
// shared check, which returns the file, stays silent about a tolerated failure or passes the
// failure to diag_file_error. That routine puts file kind, name and reason into the shared
// fill-ins and issues the message; callers get null for a file that did not open. Write failures
// take a separate path that does not come back.
constexpr source_position command_line_position = {0, 1, 0, 0, -1};
constexpr uint32_t reported_conditions = fsf_not_found | fsf_system_error | fsf_not_regular | fsf_directory;

/* The reason of a failed open, or null when there is none to give (the file is not there). */
const char* failure_reason(const file_status& status) {
  // A system error wins over the other flags, so a status with both 0x02 and 0x08 gives the
  // strerror text. Not-found alone falls through to null.
  if (status.flags & fsf_system_error) return std::strerror(status.error_number);
  if (status.flags & fsf_not_regular) return fe_message_text(1704);
  if (status.flags & fsf_directory) return fe_message_text(1705);
  if (status.flags & fsf_invalid_name) return fe_message_text(1706);
  return nullptr;
}

/* A failure is reported unless the caller tolerates its condition; an invalid name always is. */
std::FILE* checked(std::FILE* file, const file_status& status, const char* file_name, uint32_t tolerance,
                   int32_t file_kind_message) {
  if (file) return file;
  // Tolerated means that no reported condition is left once the caller's bits are masked out:
  // flags 0x03 with tolerance 0x01 leave 0x02 and are reported. Bit 0x10 means an invalid name in
  // the status but a command-line error in the tolerance; reported_conditions omits it, so the two
  // cannot mix here.
  bool tolerated = !(status.flags & fsf_invalid_name) && (status.flags & reported_conditions & ~tolerance) == 0;
  if (tolerated) return nullptr;
  diag_severity severity = (tolerance & fof_command_line_error) ? ds_command_line : ds_catastrophe;
  diag_file_error(diag_token_position(), status, severity, file_kind_message, file_name);
  return nullptr;
}

}  // namespace

void diag_file_error(const source_position* position, const file_status& status, diag_severity severity,
                     int32_t file_kind_message, const char* file_name) {
  // A command-line error has no source token to point at, so the caller's position is replaced.
  if (severity == ds_command_line) position = &command_line_position;
  const char* reason = failure_reason(status);
  // The fill-ins are shared state: clearing them first keeps values of an earlier message out of
  // this one.
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = fe_message_text(file_kind_message);
  diag_fill_ins.strings[1] = file_name;
  diag_fill_ins.strings[2] = reason;
  // The third string is null exactly when the message without a reason is chosen, so slots and
  // text must change together.
  issue_diagnostic(reason ? ec_cannot_open_file_reason : ec_cannot_open_file, position, severity, dk_plain, -1);
}

std::FILE* open_file_checked(const char* file_name, const char* mode, uint32_t tolerance, int32_t file_kind_message) {
  file_status status = {};
  std::FILE* file = open_file_with_status(file_name, mode, &status);
  return checked(file, status, file_name, tolerance, file_kind_message);
}

std::FILE* open_source_file_checked(const char* file_name, uint32_t tolerance) {
  return open_file_checked(file_name, "r", tolerance, 1702);
}

std::FILE* open_binary_file_checked(const char* file_name, uint32_t tolerance, int32_t file_kind_message) {
  return open_file_checked(file_name, "rb", tolerance, file_kind_message);
}

std::FILE* open_output_file_checked(const char* file_name, bool binary, bool update, uint32_t tolerance,
                                    int32_t file_kind_message) {
  file_status status = {};
  std::FILE* file = open_output_file(file_name, binary, update, &status);
  return checked(file, status, file_name, tolerance, file_kind_message);
}

void report_file_write_error(int32_t file_kind_message, int error_number) {
  const char* kind = fe_message_text(file_kind_message);
  // Error number 0 has no strerror text worth showing, so this message names the file kind alone.
  // Control must not come back from it, as the line below would then run too.
  if (error_number == 0) diag_catastrophe_with_string_at(ec_file_write_error, diag_token_position(), kind);
  diag_catastrophe_with_strings_at(ec_file_write_error_errno, kind, std::strerror(error_number), diag_token_position());
}
