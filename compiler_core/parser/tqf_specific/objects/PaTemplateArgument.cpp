// Template argument entries and lists in the order the object writers key them by: types after
// everything else, then entities by identity, then constants in their own order.
#include "compiler_core/parser/tqf_specific/objects/PaTemplateArgument.h"

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <functional>

// A handle wraps one entry of a front-end argument list: the accessors cast value[0] to the record
// that the entry's kind calls for, and Next steps along the list. HeadLess orders two single
// entries through these accessors, while ListLess and ListEqual walk two lists in step and take
// entries as tied when HeadLess is false both ways. Apart from AtEnd, the methods read through
// entry_, so a handle at its end must not be asked for anything else.
PaTemplateArgument::Kind PaTemplateArgument::ArgumentKind() const {
  switch (entry_->kind) {
    case tak_type: return kType;
    case tak_nontype: return kNonType;
    case tak_template: return kTemplate;
    case tak_pack_start: return kPackStart;
    default: return kUnknown;
  }
}

bool PaTemplateArgument::IsType() const { return entry_->kind == tak_type; }

PaType* PaTemplateArgument::Type() const {
  return IsType() ? pa_type_for(static_cast<type_entry*>(entry_->value[0])) : nullptr;
}

bool PaTemplateArgument::IsConstant() const { return entry_->kind == tak_nontype; }

// The kind is not checked here, so call this only after IsConstant has returned true, as HeadLess
// does.
PaConstant PaTemplateArgument::Constant() const { return PaConstant(static_cast<constant_entry*>(entry_->value[0])); }

// Null for a constant too, so two constants pass the entity comparison in HeadLess and are told
// apart by PaConstant.
PaVariableSymbol* PaTemplateArgument::Entity() const {
  if (entry_->kind != tak_template || !entry_->value[0]) return nullptr;
  symbol_entry* symbol = static_cast<template_entry*>(entry_->value[0])->header.symbol;
  return symbol ? SymbolForFrontEndSymbol(symbol)->AsVariableSymbol() : nullptr;
}

namespace {

il_scope* TemplateParentScope(template_arg_entry* entry) {
  if (entry->kind != tak_template || !entry->value[0]) return nullptr;
  return static_cast<template_entry*>(entry->value[0])->header.parent_scope;
}

}  // namespace

std::string PaTemplateArgument::TemplateName() const {
  if (entry_->kind != tak_template || !entry_->value[0]) return {};
  const char* name = static_cast<template_entry*>(entry_->value[0])->header.name;
  return name ? name : "";
}

PaType* PaTemplateArgument::TemplateEnclosingClass() const {
  il_scope* scope = TemplateParentScope(entry_);
  // assoc is cast according to the scope's kind, so the kind has to be tested before the cast.
  if (!scope || scope->kind != sk_class || !scope->assoc) return nullptr;
  return pa_type_for(static_cast<type_entry*>(scope->assoc));
}

PaNamespace PaTemplateArgument::TemplateNamespace() const {
  il_scope* scope = TemplateParentScope(entry_);
  return PaNamespace{scope && scope->kind == sk_namespace ? static_cast<namespace_entry*>(scope->assoc) : nullptr};
}

bool PaTemplateArgument::FlagClear() const { return !(entry_->flags & taf_explicit); }

PaTemplateArgument PaTemplateArgument::Next() const { return PaTemplateArgument(entry_->next); }

bool PaTemplateArgument::HeadLess(const PaTemplateArgument& a, const PaTemplateArgument& b) {
  if (a.IsType() || b.IsType()) {
    // With the constant 3 as a and the type int as b, only b is a type, so the result is true and
    // the constant goes first.
    if (a.IsType() != b.IsType()) return b.IsType();
    type_entry* left = static_cast<type_entry*>(a.entry_->value[0]);
    type_entry* right = static_cast<type_entry*>(b.entry_->value[0]);
    // Two records at different addresses can still be identical types. Such a pair falls through,
    // has null entities and no constants, and ends as false, which is a tie.
    if (left != right && !identical_types(left, right)) return PaTypeLess()(a.Type(), b.Type());
  }
  const PaVariableSymbol* left = a.Entity();
  const PaVariableSymbol* right = b.Entity();
  if (left != right) return std::less<const PaVariableSymbol*>()(left, right);
  if (a.IsConstant() && b.IsConstant()) {
    if (!PaConstant::Equal(a.Constant(), b.Constant())) return PaConstant::Less(a.Constant(), b.Constant());
    return false;
  }
  return b.IsConstant() && !a.IsConstant();
}

bool PaTemplateArgument::ListLess(PaTemplateArgument x, PaTemplateArgument y) {
  // The first pair that differs settles the order, whatever follows it.
  for (; !x.AtEnd() && !y.AtEnd(); x = x.Next(), y = y.Next()) {
    if (HeadLess(x, y)) return true;
    if (HeadLess(y, x)) return false;
  }
  return false;
}

// An empty first list counts as equal to any.
bool PaTemplateArgument::ListEqual(PaTemplateArgument x, PaTemplateArgument y) {
  for (; !x.AtEnd(); x = x.Next(), y = y.Next()) {
    // The end of y is tested first because HeadLess would read through its null entry.
    if (y.AtEnd() || HeadLess(x, y) || HeadLess(y, x)) return false;
  }
  return true;
}
