/* The front end's contact with its host beyond files: the environment variables it reads,
   the error summary of a compilation, and the text encodings and checksums it computes. */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct host_environment_record {
  /* "TQF_BASE", or empty when unset: where "predefined_macros.txt" is read from. */
  std::string base_directory;
  /* "TQF_SUPPRESS_ASSERTION_LINE_NUMBER" set to anything but "0". */
  bool suppress_assertion_line_numbers;
};

extern host_environment_record host_environment;

void read_host_environment_variables();
/* The predefined-macros file in the base directory, or with no directory part. */
std::string predefined_macros_file_path();

/* "N error(s) [and M catastrophic error(s)] detected in ..." on `stream`; nothing when both
   counts are 0. The source name is left out when unknown, empty or "-". */
void print_error_summary(std::FILE* stream, unsigned long errors, unsigned long catastrophes,
                         const char* primary_source_name);

/* Writes 1 or 2 UTF-16 units; nothing for a code point above 0x10FFFF. Answers the count. */
int encode_utf16(uint32_t code_point, uint16_t out[2]);
/* CRC-32 (IEEE 802.3, reflected) of the text, continuing from `crc` (0 to start). */
uint32_t string_crc32(const char* text, uint32_t crc);
