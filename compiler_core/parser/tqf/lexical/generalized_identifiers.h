/* Generalized identifiers: a qualified name, an operator or conversion function name or a
   destructor name, scanned from its tokens into one identifier token whose locator records the
   qualifier, the entity found and the kind of name. In C every name is a plain identifier. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* What the caller of figis allows and wants. */
enum figis_flag : uint32_t {
  fgf_no_qualified_names = 0x04,
  fgf_no_global_qualifier = 0x08,
  fgf_no_operator_names = 0x10,
  fgf_destructor_after_colons = 0x20,
  /* The name is being declared: it need not name an existing type. */
  fgf_being_declared = 0x80000,
};

/* The kind of name, in the locator's name flags. */
enum generalized_name_flag : uint8_t {
  gnf_qualified = 0x01,
  gnf_global_qualified = 0x02,
  gnf_global_qualifier_only = 0x04,
};

/* The scan's state, in the locator's third byte. */
enum generalized_scan_flag : uint8_t {
  gsf_resolved = 0x01,
  gsf_template_args = 0x20,
  /* A class template's name whose argument list was refused (and reported): a type still, the
     error type, so that its declaration goes on without another message. */
  gsf_refused_class_template_id = 0x40,
  gsf_template_id_pending = 0x80,
};

inline bool refused_class_template_id(const id_locator& locator) {
  return (locator.byte & gsf_refused_class_template_id) && (locator.state_flags & lsf_erroneous);
}

/* Operator kinds with a meaning of their own here. */
enum operator_kind : uint8_t {
  opk_none = 0,
  opk_new = 1,
  opk_delete = 2,
  opk_array_new = 3,
  opk_array_delete = 4,
  opk_assign = 15,
  opk_call = 41,
  opk_subscript = 42,
};
inline constexpr int32_t operator_kind_count = 46;
/* operator new, delete, new[] or delete[]. */
inline constexpr bool is_allocation_operator_kind(uintptr_t kind) { return kind >= opk_new && kind <= opk_array_delete; }

/* What the scanner asks of name lookup and of the target, installed by their modules: the
   symbol a name denotes in `qualifier` (a class type, a namespace entry, or null for the scopes
   in effect), or null, and the same for a name that "::" follows (only the names that can
   qualify are seen); the memory a memory-attribute keyword names and whether that memory
   allows dynamic allocation; the default data memory, taken when "operator new" names none;
   after "operator", the type a conversion function name gives (its specifiers and pointer
   operators, read in the scope of a class `qualifier`), or null when the current token starts
   no type; the token after the type is current then; at a class template's name that "<"
   follows, the instance its argument list names (null after an error), read through the
   list's ">", the token after it current; the same at a function template's name, whose
   arguments alone are read (false after an error); a class that qualifies a name, defined
   first when it is an instance not yet defined (its members are then looked up). */
struct generalized_identifier_hooks {
  symbol_entry* (*lookup_name)(id_locator* locator, void* qualifier, bool qualifier_is_class);
  symbol_entry* (*lookup_qualifier)(id_locator* locator, void* qualifier, bool qualifier_is_class);
  uint8_t (*memory_of_keyword)(const identifier_entry* keyword);
  bool (*memory_allows_dynamic_allocation)(uint8_t memory);
  uint8_t (*default_data_memory)();
  type_entry* (*conversion_type_id)(void* qualifier, bool qualifier_is_class);
  symbol_entry* (*class_template_id)(id_locator* locator);
  bool (*function_template_args)(template_arg_entry** args);
  void (*complete_qualifier_class)(type_entry* type);
};
extern generalized_identifier_hooks generalized_identifier_lookup;

struct generalized_identifier_config {
  /* "operator new[]" and "operator delete[]" are supported. */
  bool array_new_and_delete;
};
extern generalized_identifier_config generalized_identifier_settings;

/* The explicit template arguments of a name written as a function template id (the locator
   has gsf_template_args and names the function templates): null for "<>". */
template_arg_entry* function_template_id_args(const id_locator& locator);

/* Scans the generalized identifier at the current token; answers whether the current token
   is an identifier afterwards. */
bool figis(uint32_t flags, type_entry* context_type);

/* Scans the name of a template template argument, which must denote a class template
   (errors 20, 730 and 40); the template, or null after an error. The name is consumed; the
   caller matches the template's parameter list against its parameter's. */
symbol_entry* scan_template_template_argument();

/* The spelling of an operator kind ("new[]", "()", "+="); null for kind 0 and beyond 45. */
const char* operator_spelling(int32_t kind);
/* The locator of the operator function of `kind` in `memory` (255: none). */
void make_operator_function_locator(uint8_t kind, uint8_t memory, id_locator* locator, const source_position& position);

void operator_names_init_for_compilation();
