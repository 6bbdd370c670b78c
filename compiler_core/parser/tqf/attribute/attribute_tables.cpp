/* The attribute tables. A name may have several rows, one per syntax that accepts it; GNU rows
   say which compatibility modes and emulated versions know the attribute. */
#include "compiler_core/parser/tqf/attribute/attribute_tables.h"

#include "compiler_core/parser/tqf/attribute/aliases.h"
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const attribute_name_row name_table[] = {
    {"align", "(ct)", "c+", 2},
    {"aligned", "?(ci)", "gx", 2},
    {"base_check", "", "1c+", 3},
    {"carries_dependency", "", "1c+", 4},
    {"final", "", "1c+", 5},
    {"hiding", "", "1c+", 6},
    {"noreturn", "", "1c+", 7},
    {"noreturn", "", "gx", 7},
    {"volatile", "", "gx", 7},
    {"override", "", "1c+", 8},
    {"deprecated", "", "gx(30100-)", 9},
    {"noinline", "", "gx", 10},
    {"nothrow", "", "gx", 11},
    {"section", "(sn)", "gx", 12},
    {"alias", "(sn)", "gx", 13},
    {"alloc_size", "(ci?,ci)", "gx(40200-)", 14},
    {"always_inline", "", "gx", 15},
    {"artificial", "", "gx(40000-)", 16},
    {"cleanup", "(n)", "gc", 17},
    {"cold", "", "gx(40300-)", 18},
    {"common", "", "gx", 19},
    {"const", "", "gx", 20},
    {"constructor", "", "gx", 21},
    {"destructor", "", "gx", 22},
    {"error", "(sn)", "gx(40000-)", 23},
    {"externally_visible", "", "gx(40000-)", 24},
    {"flatten", "", "gx(40000-)", 25},
    {"format", "(n,ci,ci)", "gx", 26},
    {"format_arg", "(ci)", "gx", 27},
    {"gnu_inline", "", "gx", 28},
    {"hot", "", "gx(40300-)", 29},
    {"malloc", "", "gx", 30},
    {"may_alias", "", "gx(30300-)", 31},
    {"mode", "(n)", "gx", 32},
    {"no_instrument_function", "", "gx", 33},
    {"no_check_memory_usage", "", "gx", 34},
    {"nocommon", "", "gx", 35},
    {"nonnull", "?(?ci+)", "gx", 36},
    {"packed", "", "gx", 37},
    {"pure", "", "gx", 38},
    {"sentinel", "?(ci)", "gx", 39},
    {"strong", "", "gx", 40},
    {"transparent_union", "", "gc", 41},
    {"unused", "", "gx", 42},
    {"used", "", "gx", 43},
    {"warn_unused_result", "", "gx", 44},
    {"warning", "(sn)", "gx(40000-)", 45},
    {"weak", "", "gx", 46},
    {"weakref", "?(sn)", "gx(40100-)", 47},
    {nullptr, "", "", ak_end},
};

const attribute_kind_row kind_table[] = {
    {0, "", nullptr},
    {1, "", nullptr},
    {2, "", apply_aligned_attribute},
    {3, "c:+d", apply_base_check_attribute},
    {4, "r|p", apply_carries_dependency_attribute},
    {5, "r:+v!|c:+d!", apply_final_attribute},
    {6, "t|c|e|r:+m!|v|d", apply_hiding_attribute},
    {7, "t|p|r|v|d", apply_noreturn_attribute},
    {8, "r:+v!", apply_override_attribute},
    {9, "t|c|e|r|v|d", apply_deprecated_attribute},
    {10, "t|p|r|v|d", apply_noinline_attribute},
    {11, "t|r|v|d", apply_nothrow_attribute},
    {12, "r|v:-a!", apply_section_attribute},
    {13, "r|v:-l!", apply_alias_attribute},
    {14, "", apply_alloc_size_attribute},
    {15, "r|Wt|Wp|Wv|Wd", apply_always_inline_attribute},
    {16, "r:+i", nullptr},
    {17, "v|Wp", apply_cleanup_attribute},
    {18, "r", nullptr},
    {19, "v:-a|Wr", apply_common_attribute},
    {20, "t|r|v|d", apply_const_attribute},
    {21, "r", apply_structor_attribute},
    {22, "r", apply_structor_attribute},
    {23, "r", nullptr},
    {24, "r:+x|v:+x", nullptr},
    {25, "r", nullptr},
    {26, "t|r|v|d", apply_format_attribute},
    {27, "r", apply_format_arg_attribute},
    {28, "r", apply_gnu_inline_attribute},
    {29, "r", nullptr},
    {30, "r", apply_routine_flag_attribute},
    {31, "T|c|e", apply_may_alias_attribute},
    {32, "T|e", apply_mode_attribute},
    {33, "r", apply_routine_flag_attribute},
    {34, "r", apply_routine_flag_attribute},
    {35, "v:-a|Wr", apply_common_attribute},
    {36, "t|r|v|d", apply_nonnull_attribute},
    {37, "c|e|d|Wv", apply_packed_attribute},
    {38, "r|Wv", apply_routine_flag_attribute},
    {39, "t|r|v|d", apply_sentinel_attribute},
    {40, "u", apply_strong_attribute},
    {41, "c|p|t", apply_transparent_union_attribute},
    {42, "c|e|t|r|v|p|l|Wd|Wn|Wu", apply_unused_attribute},
    {43, "r|v:-a|Wc|We|Wt|Wp|Wd|Wl|Wn", apply_used_attribute},
    {44, "t|r|v|d", apply_warn_unused_result_attribute},
    {45, "r", nullptr},
    {46, "r:+x!|v:+x!", apply_weak_attribute},
    {47, "r|v", apply_weakref_attribute},
    {48, "!!ERROR", nullptr},
};

/* "(low-high)" after a GNU syntax text: whether the emulated GNU version lies in the range. */
bool version_in_range(const char* range, const attribute_entry* attribute) {
  const char* close = std::strchr(range, ')');
  if (range[0] != '(' || !close || close[1] != '\0') attribute_configuration_error("invalid version range configuration", attribute);
  std::string text(range + 1, close);
  size_t dash = text.find('-');
  uint32_t version = type_language.gnu_version;
  if (dash == std::string::npos) return version == std::strtoul(text.c_str(), nullptr, 10);
  std::string low = text.substr(0, dash);
  std::string high = text.substr(dash + 1);
  if (!low.empty() && version < std::strtoul(low.c_str(), nullptr, 10)) return false;
  return high.empty() || version <= std::strtoul(high.c_str(), nullptr, 10);
}

bool gnu_text_matches(const char* text, const attribute_entry* attribute) {
  if (text[0] == 's') {
    if (std::strcmp(text, "s+") != 0) attribute_configuration_error("invalid Sun mode attribute configuration", attribute);
    return false;
  }
  if (text[0] != 'g') return false;
  bool mode = (text[1] == 'x' && any_gnu_mode()) || (text[1] == 'c' && type_language.gnu_c_mode) ||
              (text[1] == '+' && type_language.gnu_cplusplus_mode);
  if (!mode) return false;
  return text[2] == '\0' || version_in_range(text + 2, attribute);
}

bool standard_text_matches(const char* text, const attribute_entry* attribute) {
  if (std::strncmp(text, "c+", 2) != 0) return false;
  const char* rest = text + 2;
  if (!attribute->namespace_name) return *rest != '[';
  size_t length = std::strlen(attribute->namespace_name);
  return *rest == '[' && std::strncmp(rest + 1, attribute->namespace_name, length) == 0 && rest[1 + length] == ']';
}

bool row_accepts(const attribute_name_row& row, const attribute_entry* attribute) {
  const char* text = row.syntax_text[0] == '1' ? row.syntax_text + 1 : row.syntax_text;
  switch (attribute->syntax) {
    case as_standard: return standard_text_matches(text, attribute);
    case as_gnu: return gnu_text_matches(text, attribute);
    default: return false;
  }
}

/* GNU names are found without "__" around them. */
std::string lookup_name(const attribute_entry* attribute) {
  std::string name = attribute->name;
  if (attribute->syntax != as_gnu || name.compare(0, 2, "__") != 0) return name;
  name.erase(0, 2);
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "__") == 0) name.erase(name.size() - 2);
  return name;
}

}  // namespace

void attribute_configuration_error(const char* text, const attribute_entry* attribute) {
  std::string detail = std::string(text) + " (for attribute " + (attribute && attribute->name ? attribute->name : "") + ")";
  diag_internal_error(detail.c_str());
}

const attribute_kind_row& attribute_kind_row_of(uint8_t kind) {
  if (kind > ak_end || kind_table[kind].kind != kind) diag_internal_error("known_attr_appl_table misconfigured");
  return kind_table[kind];
}

const attribute_name_row* find_attribute_descriptor(attribute_entry* attribute) {
  std::string name = lookup_name(attribute);
  if (name.size() > 100) return nullptr;
  for (const attribute_name_row& row : name_table) {
    if (!row.name || name != row.name || !row_accepts(row, attribute)) continue;
    attribute->kind = row.kind;
    if (attribute_kind_row_of(row.kind).applicability[0] == 'T') attribute->flags |= atf_deferred_type;
    return &row;
  }
  return nullptr;
}
