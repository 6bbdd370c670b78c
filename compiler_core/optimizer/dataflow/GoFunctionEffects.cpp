// The per-function effect summaries and the walk that makes one.
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

#include <algorithm>

namespace go_function_effects {

// Boils a function down to flags and two symbol lists, reads and writes, kept in one table by
// function symbol. The walk over the statements supplies flags and direct callees, while the
// caller's read and written sets supply the symbols. Callee entries are then merged in as they
// stand at that moment, so what the result holds depends on which functions were summarised
// earlier. Symbols are listed once, in the order first met, and null ones are ignored.
void AddSymbol(std::vector<PaSymbol*>& symbols, PaSymbol* symbol) {
  if (symbol && std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(symbol);
}

// The variables of `set` by their symbols (a part by what it is part of); a variable no symbol
// names (memory reached through a pointer) gives `unnamedFlag`.
void AddVariables(const SmallBitSet& set, const GoVarTab& table, std::vector<PaSymbol*>& symbols, uint8_t unnamedFlag,
                  uint8_t& flags) {
  for (uint32_t number : set) {
    // Numbers at or above the live count are skipped before the table is indexed with them.
    if (static_cast<int32_t>(number) >= table.LiveCount()) continue;
    const GoVar* variable = table.At(static_cast<int32_t>(number));
    while (const GoVar* enclosing = variable->EnclosingVariable()) variable = enclosing;
    // The test is made on the outermost variable, so a part of a global aggregate lists the
    // aggregate's symbol; locals that are not indirect memory leave no trace in the summary.
    if (variable->AsReal() && !variable->IsLocal())
      AddSymbol(symbols, variable->Symbol());
    else if (variable->IsIndirectMemory())
      flags |= unnamedFlag;
  }
}

// Needs both the clobber mark and the exact text "memory"; links that are not assembly arguments
// are stepped over without ending the chain.
bool ClobbersMemory(const GoAsmCvm& assembly) {
  for (const GoExprCvm* link = assembly.Op1(); link; link = link->Op1())
    if (const GoAsmArgCvm* argument = link->AsAsmArg())
      if (argument->Operand().clobber && argument->Operand().constraint == "memory") return true;
  return false;
}

}  // namespace go_function_effects

GoFunctionEffectsTable& GoFunctionEffectsTable::Instance() {
  static GoFunctionEffectsTable table;
  return table;
}

// Inserts a default entry when the function has none, unlike Find, which answers null and leaves
// the table as it was.
GoFunctionEffects& GoFunctionEffectsTable::Entry(PaSymbol* function) { return entries_[function]; }

const GoFunctionEffects* GoFunctionEffectsTable::Find(const PaSymbol* function) const {
  auto found = entries_.find(function);
  return found == entries_.end() ? nullptr : &found->second;
}

void GoSummarizeFunctionEffects(PaSymbol* symbol, const GoBasicBlock* first, const GoVarTab& table,
                                const SmallBitSet& read, const SmallBitSet& written) {
  using namespace go_function_effects;
  if (!symbol) return;
  uint8_t flags = 0;
  std::vector<PaSymbol*> callees;
  for (const GoBasicBlock* block = first; block; block = block->NextBlock())
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (const GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
        const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
        if (!access) continue;
        // Must precede the call test: an assembly node can also be a call, and would then count as
        // an unknown callee.
        if (const GoAsmCvm* assembly = access->AsAsm()) {
          if (ClobbersMemory(*assembly)) flags |= GoFunctionEffects::kReadsMemory | GoFunctionEffects::kWritesMemory;
          continue;
        }
        if (const GoCallCvm* call = access->AsCall(go_any_kind)) {
          const GoFuncAddrCvm* callee = call->AsFCall() && call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
          if (callee && callee->Function())
            AddSymbol(callees, callee->Function());
          else
            flags |=
                GoFunctionEffects::kCallsUnknown | GoFunctionEffects::kReadsMemory | GoFunctionEffects::kWritesMemory;
          continue;
        }
        // An access that names its variable is left to the read and written sets; only unnamed
        // loads and stores set flags here.
        if (access->Variable()) continue;
        if (access->Kind() == go_load) flags |= GoFunctionEffects::kReadsMemory;
        if (access->Kind() == go_store) flags |= GoFunctionEffects::kWritesMemory;
      }
  GoFunctionEffectsTable& effects = GoFunctionEffectsTable::Instance();
  GoFunctionEffects summary;
  summary.flags = flags;
  AddVariables(read, table, summary.readSymbols, GoFunctionEffects::kReadsMemory, summary.flags);
  AddVariables(written, table, summary.writtenSymbols, GoFunctionEffects::kWritesMemory, summary.flags);
  for (PaSymbol* callee : callees) {
    // The function's own entry is what is being made: a recursive call is not known yet.
    if (callee == symbol) {
      // For example, f calling itself gets both memory flags but not kCallsUnknown on that
      // account.
      summary.flags |= GoFunctionEffects::kReadsMemory | GoFunctionEffects::kWritesMemory;
      continue;
    }
    const GoFunctionEffects& known = effects.Entry(callee);
    summary.flags |= known.flags;
    for (PaSymbol* read : known.readSymbols) AddSymbol(summary.readSymbols, read);
    for (PaSymbol* write : known.writtenSymbols) AddSymbol(summary.writtenSymbols, write);
  }
  // Stored last and whole, so summarising a function again replaces its old lists instead of
  // adding to them.
  effects.Entry(symbol) = std::move(summary);
}
