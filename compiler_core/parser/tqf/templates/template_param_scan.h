/* The parameter list between "<" and ">" of a template header: one symbol, one entity and
   one parameter entry per parameter, with its default argument scanned now or kept as tokens
   when it depends on the other parameters. */
#pragma once

#include "compiler_core/parser/tqf/templates/template_decl_context.h"

/* Reads the parameters of the context's current list up to and including the ">". */
void scan_template_param_list(template_decl_context* ctx);
/* 3 type parameter, 2 nontype parameter, 19 template template parameter, from the tokens
   ahead (which stay in place). */
uint8_t classify_template_param();
/* 508 (or 1006 for a template template parameter) when the name is one of the list's
   parameters. */
bool check_param_name_conflict(const id_locator* locator, bool template_template, const template_param_list* list);

/* The scope's record of the parameters a template parameter scope declares. */
void push_template_param_scope(template_decl_context* ctx, template_param_list* list);
