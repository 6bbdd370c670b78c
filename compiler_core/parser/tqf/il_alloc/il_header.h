/* The IL header: the one record that describes the compilation as a whole and is handed,
   with the file-scope IL, to the users of the IL. */
#pragma once

#include <cstdint>

struct il_scope;
struct type_entry;
struct source_file_entry;

struct il_header_record {
  source_file_entry* primary_source_file;
  il_scope* file_scope;
  /* The IL scope that owns each memory region, indexed by region number; grown together
     with the region table. */
  il_scope** region_scope;
  const char* version_text;
  const char* compilation_time_text;
  bool old_c;
  bool not_cplusplus;
  bool c_language;
  bool c99_mode;
  /* Unnamed non-class types whose run-time type information is needed, linked by `next`: those
     in file-scope memory, and those in a routine's memory. */
  type_entry* type_info_types;
  type_entry* routine_type_info_types;
  /* The GNU compiler version the front end is compatible with (0 outside GNU modes). */
  uint32_t gnu_version;
};

extern il_header_record il_header;
