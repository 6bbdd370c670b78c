/* The unique-id text of a translation unit: the base name of its source with a stamp that tells
   it apart from the other units (its source name as given and the current directory, hashed
   when long or not plain letters and digits), made once. The stamp reads neither the clock nor the file's time, so that
   compiling one source twice in one place gives one object. */
#include "compiler_core/parser/tqf/host_envir/host_envir.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <string>

const char* trans_unit_unique_id_text = nullptr;

namespace {

constexpr size_t longest_plain_stamp = 8;

const char* unit_source_name() { return trans_unit_source_name ? trans_unit_source_name : ""; }

// The id keeps letters and digits only; a stamp with anything else would meet another one
// ("a-b.c" and "a_b.c") once mapped, so it is hashed however short.
bool survives_mapping(const std::string& text) {
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

const char* translation_unit_unique_id(const char* time_text) {
  if (trans_unit_unique_id_text) return trans_unit_unique_id_text;
  const char* source = unit_source_name();
  std::string stamp = time_text ? time_text : source;
  // Without a time text the directory joins the name: it tells apart two sources of one name
  // as given, compiled each in its own directory, whose unnamed namespaces would otherwise meet.
  std::string second = time_text || !host_current_directory ? "" : host_current_directory;
  size_t length = stamp.size() + second.size() + (second.empty() ? 0 : 1);
  if (length > longest_plain_stamp || (!time_text && !survives_mapping(stamp + second))) {
    char hashed[16];
    uint32_t crc = string_crc32(second.c_str(), string_crc32(stamp.c_str(), 0));
    std::snprintf(hashed, sizeof hashed, "%08lx", (unsigned long)crc);
    stamp = hashed;
    second.clear();
  }
  std::string base = file_name_part(source);
  std::string id = "_" + std::to_string(base.size()) + "_" + base + "_" + stamp;
  if (!second.empty()) id += "_" + second;
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  trans_unit_unique_id_text = permanent_copy(id.c_str(), id.size());
  return trans_unit_unique_id_text;
}

void set_trans_unit_unique_id(const char* text) {
  if (trans_unit_unique_id_text) assertion_failed("set_trans_unit_unique_id:", "unique id already set");
  trans_unit_unique_id_text = text;
}

const char* trans_unit_unique_id() { return trans_unit_unique_id_text; }

void register_host_trans_unit_variables() {
  f_register_trans_unit_variable(&trans_unit_unique_id_text, sizeof trans_unit_unique_id_text,
                                 offsetof(translation_unit, unique_id));
  f_register_trans_unit_variable(&include_directories.head, sizeof include_directories.head, 0);
  f_register_trans_unit_variable(&include_directories.setup_part, sizeof include_directories.setup_part, 0);
}
