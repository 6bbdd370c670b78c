/* Whether two template parameter lists declare the same template, the merge of the default
   arguments of two declarations of one template, and the checks of defaults and packs within
   one list. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/templates/template_records.h"

#include <cstdint>

/* Flags of `equivalent_template_param_lists`. */
enum param_list_compare_flag : uint32_t {
  plc_same_parameter_warns = 0x01, /* a nontype parameter of another type naming one parameter: 147 */
  plc_skip_level = 0x02,
  plc_pack_takes_many = 0x04, /* a pack in the first list stands for any number in the second */
};

/* With `issue`, mismatches are reported (147, 505, 506) at the second list's parameters. */
bool equivalent_template_param_lists(template_param_entry* first1, template_param_entry* first2, bool issue,
                                     uint32_t flags, const source_position* position, diag_severity severity);

/* A redeclaration of the template with the parameter list `new_first`: false when the lists
   differ; otherwise the new parameters take the old types and the defaults of the two
   declarations are merged into both lists. */
bool merge_template_param_list_defaults(template_param_entry* new_first, symbol_entry* template_symbol,
                                        const source_position* position, bool allow_new_defaults, bool version_check,
                                        bool skip_level_check, diag_severity severity);

/* Defaults of a partial specialization (841), packs not at the end (1912) and parameters
   without a default after one with a default (306). */
void check_template_param_defaults(template_param_entry* first, const symbol_entry* partial_specialization);
