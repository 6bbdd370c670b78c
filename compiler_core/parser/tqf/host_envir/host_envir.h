/* The front end's contact with its host beyond files: its early initialisation (environment
   variables, current directory, host-side defaults), the interrupt and termination handler,
   the error summary of a compilation, and the text encodings and checksums it computes. */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct host_environment_record {
  /* "TQF_BASE", or empty when unset: where "predefined_macros.txt" is read from. */
  std::string base_directory;
};

extern host_environment_record host_environment;
/* "TQF_SUPPRESS_ASSERTION_LINE_NUMBER" set to anything but "0": assertion reports leave out
   the line number. */
extern bool suppress_assertion_line_numbers;
/* The directory of the source file being compiled (interned), and the object file's name. */
extern const char* current_source_directory;
extern const char* object_file_name;

/* Once per run, before the compiler's setup applies any option: the signal handlers (the
   first time), the host-side lists and buffers cleared, the language mode C++, the current
   directory, the environment variables, and the include-directory settings on. */
void host_envir_early_init();
/* At the start of each compilation: the interned directory names of the previous one go. */
void host_envir_init_for_compilation();
/* The end of a compilation: every IL memory region, then the scope-stack array. */
void release_front_end_memory();

void read_host_environment_variables();
/* The predefined-macros file in the base directory, or with no directory part. */
std::string predefined_macros_file_path();

/* Interrupts (unless ignored when the run started) and termination requests end the run
   with the error summary, "Compilation terminated." and exit status 4. */
void set_signal_handlers();
/* The handler itself: only async-signal-safe work, then the process ends. */
void interrupt_handler(int signal);

/* "N error(s) [and M catastrophic error(s)] detected in ..." on `stream`; nothing when both
   counts are 0. The source name is left out when unknown, empty or "-". */
void print_error_summary(std::FILE* stream, unsigned long errors, unsigned long catastrophes,
                         const char* primary_source_name);

/* The current unit's unique id ("_<length>_<base name>_<stamp>", every other character
   '_'), made once from `time_text` or, without one, from the unit's source name as given and
   the current directory; a stamp longer than 8 characters becomes their CRC-32 in 8
   hexadecimal digits. */
const char* translation_unit_unique_id(const char* time_text);
/* The id of a unit opened for an instantiation request; set once per unit. */
void set_trans_unit_unique_id(const char* text);
const char* trans_unit_unique_id();
extern const char* trans_unit_unique_id_text;
/* Registers the unit's unique id and the front of its include-directory list. */
void register_host_trans_unit_variables();

/* Writes 1 or 2 UTF-16 units; nothing for a code point above 0x10FFFF. Answers the count. */
int encode_utf16(uint32_t code_point, uint16_t out[2]);
/* The integer held in `count` target bytes, read in the target's byte order and byte width;
   0 for no bytes. */
uint64_t bytes_to_target_int(const char* bytes, uint64_t count);
/* CRC-32 (IEEE 802.3, reflected) of the text, continuing from `crc` (0 to start). */
uint32_t string_crc32(const char* text, uint32_t crc);
