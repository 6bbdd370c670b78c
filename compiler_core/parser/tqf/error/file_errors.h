/* Reports of files that cannot be opened or written, with the reason the host gives, and the
   opening routines that decide from the caller's tolerance whether a failure is reported. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <cstdint>
#include <cstdio>

/* What the host's open routines say about a failure. */
enum file_status_flag : uint32_t {
  fsf_not_found = 0x01,
  fsf_system_error = 0x02, /* error_number says which */
  fsf_not_regular = 0x04,
  fsf_directory = 0x08,
  fsf_invalid_name = 0x10,
};

struct file_status {
  uint32_t flags;
  int error_number;
};

/* Conditions the caller of an opening routine tolerates (bits 0x01 to 0x08 as in
   file_status_flag), and 0x10: a failure is a command-line error rather than a catastrophe. */
inline constexpr uint32_t fof_command_line_error = 0x10;

/* "cannot open <kind> file "<name>"", with ": <reason>" when the status gives one. */
void diag_file_error(const source_position* position, const file_status& status, diag_severity severity,
                     int32_t file_kind_message, const char* file_name);

std::FILE* open_file_checked(const char* file_name, const char* mode, uint32_t tolerance, int32_t file_kind_message);
std::FILE* open_source_file_checked(const char* file_name, uint32_t tolerance);
std::FILE* open_binary_file_checked(const char* file_name, uint32_t tolerance, int32_t file_kind_message);
std::FILE* open_output_file_checked(const char* file_name, bool binary, bool update, uint32_t tolerance,
                                    int32_t file_kind_message);

/* A write to a file of that kind failed; error number 0 when the system gave none. */
[[noreturn]] void report_file_write_error(int32_t file_kind_message, int error_number);
