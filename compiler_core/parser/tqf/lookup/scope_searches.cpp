/* Scope stack searches of name lookup. Under the nested-class anachronism a type declared in
   a class is visible wherever a scope of its outermost class is open; the candidate whose
   class scope is nearest wins, and two at the same distance find nothing. */
#include "compiler_core/parser/tqf/lookup/scope_searches.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

int32_t using_directive_search_depth = -1;

namespace {

bool nested_type_kind(uint8_t kind) { return kind == sk_type || is_tag_kind(kind); }

/* The scope number of the outermost class that contains the member symbol; -1 when that class
   is declared in a namespace. */
int32_t outermost_class_scope_number(const symbol_entry* member) {
  const symbol_entry* owner = nullptr;
  for (const symbol_entry* symbol = member; symbol && (symbol->flags_a & sfa_class_member);) {
    auto* class_type = static_cast<type_entry*>(symbol->parent);
    owner = class_type ? class_type->header.symbol : nullptr;
    symbol = owner;
  }
  if (!owner || !is_tag_kind(owner->kind) || !owner->word2.class_info) return -1;
  auto* class_type = owner->value.type;
  il_scope* enclosing = class_type ? class_type->header.parent_scope : nullptr;
  if (enclosing && enclosing->kind == sk_namespace) return -1;
  return owner->word2.class_info->class_scope_number;
}

/* How far from the innermost scope the scope of that number is open; -1 when it is not. */
int32_t distance_on_stack(int32_t number) {
  if (number == -1) return -1;
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].number == number) return scope_depth - depth;
  return -1;
}

}  // namespace

int32_t innermost_scope_with_using_directives() {
  if (using_directive_search_depth != -1) return using_directive_search_depth;
  for (int32_t depth = scope_depth; depth >= 1; --depth)
    if (scope_stack[depth].active_using_directives) return depth;
  return 0;
}

symbol_entry* find_nested_type_for_anachronism(const id_locator* locator) {
  const identifier_entry* identifier = locator->identifier;
  if (!front_end_settings.anachronisms || !identifier || !(identifier->flags & idf_names_nested_types)) return nullptr;
  symbol_entry* accepted = nullptr;
  int32_t accepted_number = -1;
  int32_t accepted_distance = -1;
  for (symbol_list_node* node = identifier->nested_types; node; node = node->next) {
    symbol_entry* symbol = node->symbol;
    if (!nested_type_kind(symbol->kind) || !(symbol->flags_a & sfa_class_member)) continue;
    int32_t number = outermost_class_scope_number(symbol);
    if (number == -1) continue;
    if (accepted && number == accepted_number) return nullptr;
    int32_t distance = distance_on_stack(number);
    if (distance == -1) continue;
    if (!accepted || distance < accepted_distance) {
      accepted = symbol;
      accepted_number = number;
      accepted_distance = distance;
    }
  }
  return accepted;
}
