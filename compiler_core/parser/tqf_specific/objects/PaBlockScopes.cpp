/*
 * Keeps two maps for the whole process, from symbols and from types to the debug blocks that
 * declare them, and builds qualifying name text out of those blocks. Types are keyed by their
 * typedef target, so recording and lookup meet on the same object, while a type with a typedef
 * symbol is looked up through the symbol map. A block has to be recorded before a name that
 * depends on it is requested, otherwise the entity reads as lying outside blocks.
 */
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <map>

namespace {

// Looked up only, never walked.
struct Scopes {
  std::map<const PaSymbol*, DiBlock*> symbols;
  std::map<const PaType*, DiBlock*> types;
};

Scopes& Registry() {
  static Scopes scopes;
  return scopes;
}

template <class Key>
void Enter(std::map<const Key*, DiBlock*>& map, const Key* key, DiBlock* block) {
  // emplace keeps the first record and reports false for a repeated key, even when the block is
  // the same one.
  if (!map.emplace(key, block).second) FatalGeneralError("PaBlockScopes - Setting scope more than once");
}

template <class Key>
DiBlock* Find(const std::map<const Key*, DiBlock*>& map, const Key* key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// Recurses out to the function block and appends on the way back, so block 2 inside block 1 of a
// function named f gives "f{1}{2}". Each chain of parents must end in a function block.
std::string BlockText(const DiBlock* block) {
  if (const DiFunctionBlock* function = block->AsFunctionBlock()) return function->FunctionSymbol()->UniqueName();
  return BlockText(block->AsInnerBlock()->Parent()) + "{" + std::to_string(block->ScopeNumber()) + "}";
}

}  // namespace

void PaBlockScopes::SetScope(const PaSymbol* symbol, DiBlock* block) { Enter(Registry().symbols, symbol, block); }

DiBlock* PaBlockScopes::ScopeOf(const PaSymbol* symbol) { return Find(Registry().symbols, symbol); }

PaStructureType* PaBlockScopes::Set(PaType* type, DiBlock* block) {
  PaType* key = type->TypedefTarget();
  // Tested before Enter, so a type declared in a class can come here repeatedly without the
  // duplicate failure.
  if (PaStructureType* owner = key->EnclosingClass()) return owner;
  Enter<PaType>(Registry().types, key, block);
  return nullptr;
}

DiBlock* PaBlockScopes::Get(PaType* type) {
  PaType* key = type->TypedefTarget();
  if (const PaTypedefSymbol* typedefSymbol = key->TypedefSymbol()) return ScopeOf(typedefSymbol);
  return Find<PaType>(Registry().types, key);
}

DiBlock* PaBlockScopes::DeclaringBlock(const PaSymbol* symbol) {
  if (DiBlock* block = ScopeOf(symbol)) return block;
  // Types declared in a class have no record of their own, so the search climbs until an enclosing
  // class has one.
  for (PaType* type = symbol->ScopeClassType(); type; type = type->EnclosingClass())
    if (DiBlock* block = Get(type)) return block;
  return nullptr;
}

std::string PaBlockScopes::Prefix(const PaSymbol* symbol) {
  const DiBlock* block = DeclaringBlock(symbol);
  return block ? BlockText(block) + "::" : std::string();
}

void PaBlockScopes::Reset() { Registry() = Scopes(); }
