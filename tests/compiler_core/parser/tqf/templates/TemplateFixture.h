// Shared by the template tests: C++ sources read by the real lexer and declaration code, the
// parameter lists of template headers scanned from them, and hand-made argument lists.
#pragma once

#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/templates/class_template_declarations.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"
#include "compiler_core/parser/tqf/templates/templates_init.h"

#include <functional>
#include <string>
#include <vector>

class TemplateFixture : public CplusplusClassFixture {
protected:
  TemplateFixture() {
    lexical_settings.typename_keyword = true;
    templates_init_for_compilation();
    // Freed argument records lie in the memory of the previous test's unit.
    template_arg_free_list = nullptr;
    // The compiler's base lexical state, which records the tokens that template-aware caching
    // copies (defaults of parameters and arguments) and which instantiations save and restore,
    // in place of the fixture's stop tokens.
    token_replay_init_for_compilation();
    pop_stop_token_stack(true);
    push_lexical_state();
  }
  ~TemplateFixture() override {
    front_end_settings.variadic_templates = 0;
    lexical_settings.typename_keyword = false;
  }

  void ReadCplusplus(const std::string& text) { Read(text, ld_cplusplus); }

  // The parameter list of the headers at the current token; their scopes are closed again and
  // the token after them (a ";" here) is read past.
  template_param_list* Header() {
    template_decl_context ctx;
    init_template_decl_context(&ctx, curr_token.start);
    init_template_decl_scope(&ctx);
    scan_template_headers(&ctx, false);
    for (int32_t i = 0; i < ctx.pushed_param_scopes; ++i) pop_scope();
    if (curr_token.code == tok_semicolon) get_token();
    return ctx.current_list;
  }

  // One class template declaration at the current token, as the driver hands it on; `in_scope`
  // runs on the template while its parameter scope is still open. The ";" after it is read
  // past; `last_list` is the declaration's parameter list.
  symbol_entry* DeclareClassTemplate(bool* defines_existing = nullptr,
                                     const std::function<void(symbol_entry*)>& in_scope = nullptr) {
    template_decl_context ctx;
    init_template_decl_context(&ctx, curr_token.start);
    init_template_decl_scope(&ctx);
    alloc_template_entry_for_decl(&ctx);
    scan_template_headers(&ctx, false);
    bool defines = false;
    symbol_entry* templ = class_template_declaration(&ctx, &defines);
    if (templ && in_scope) in_scope(templ);
    for (int32_t i = 0; i < ctx.pushed_param_scopes; ++i) pop_scope();
    if (curr_token.code == tok_semicolon) get_token();
    if (defines_existing) *defines_existing = defines;
    last_list = ctx.current_list;
    return templ;
  }
  template_param_list* last_list = nullptr;

  static template_arg_entry* TypeArg(type_entry* type, uint8_t flags = 0) {
    template_arg_entry* arg = alloc_template_arg(tak_type);
    arg->value[0] = type;
    arg->flags |= flags;
    return arg;
  }
  static template_arg_entry* List(std::vector<template_arg_entry*> args) {
    for (size_t i = 0; i + 1 < args.size(); ++i) args[i]->next = args[i + 1];
    return args.empty() ? nullptr : args.front();
  }
  static type_entry* Int() { return cached_integer_type(ik_int); }
  static type_entry* Long() { return cached_integer_type(ik_long); }
};
