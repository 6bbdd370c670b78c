/* Whether two template argument lists name the same instance, whether two templates used as
   template arguments are the same, and the questions the instance code asks of one argument
   (dependent, erroneous, where its pack expansions stand). */
#pragma once

#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

#include <cstdint>

bool equiv_template_arg_lists(template_arg_entry* list1, template_arg_entry* list2, uint32_t flags);
bool template_param_constants_match(constant_entry* c1, constant_entry* c2);
bool template_supplements_equivalent(template_symbol_supplement* s1, template_symbol_supplement* s2, bool strict);
bool template_entries_equivalent(template_entry* e1, template_entry* e2, bool strict);

bool template_arg_is_dependent(const template_arg_entry* arg);
bool template_arg_list_is_dependent(const template_arg_entry* list);
bool template_arg_involves_error(const template_arg_entry* arg);
bool template_arg_list_involves_error(const template_arg_entry* list);
/* Types of the list replaced by their canonical types when several units are compiled together. */
void normalize_template_arg_types(template_arg_entry* list);
/* The comparison flags the template's argument lists need. */
uint32_t arg_list_compare_flags(const symbol_entry* template_symbol);
