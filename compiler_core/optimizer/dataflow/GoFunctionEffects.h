// What a function does that its callers must know: the global variables it (with its callees)
// may read and write, and whether it touches memory or runs code that no variable describes.
// Each data-flow computation of a function summarises it again; the table lives for one unit's
// phases (each phase driver starts and leaves it empty), so a function summarised after its
// callees sees their effects. A summary may say more than the function does, never less: a
// caller defined before its callee reads the callee's summary from the phase before, which is
// sound only while no later pass gives a routine an effect its earlier code did not have.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GoBasicBlock;
class GoVarTab;
class PaSymbol;

struct GoFunctionEffects {
  // Bit 0 reads memory no variable describes, bit 1 writes such memory, bit 2 calls code whose
  // effects are not known. Nothing known yet: all three.
  static constexpr uint8_t kReadsMemory = 1, kWritesMemory = 2, kCallsUnknown = 4;
  uint8_t flags = kReadsMemory | kWritesMemory | kCallsUnknown;
  // In the order first met; never walked by address.
  std::vector<PaSymbol*> readSymbols;
  std::vector<PaSymbol*> writtenSymbols;
};

class GoFunctionEffectsTable {
public:
  static GoFunctionEffectsTable& Instance();
  // The function's entry, made with all flags when the function has none yet.
  GoFunctionEffects& Entry(PaSymbol* function);
  const GoFunctionEffects* Find(const PaSymbol* function) const;
  void Clear() {
    entries_.clear();
    localStatics_.clear();
  }
  // The statics exactly one function uses, entered once per unit by the static-data phase: the
  // passes of that function may follow them like its own variables.
  void AddLocalStatic(const PaSymbol* variable) { localStatics_.insert(variable); }
  bool IsLocalStatic(const PaSymbol* variable) const { return localStatics_.count(variable) != 0; }

private:
  // Looked up only.
  std::unordered_map<const PaSymbol*, GoFunctionEffects> entries_;
  std::unordered_set<const PaSymbol*> localStatics_;
};

// Summarises the function of `symbol` from its blocks and the union of what its blocks may read
// and write (variable numbers of `table`): loads and stores no variable names, calls through
// pointers, assembly clobbering memory, the non-local variables read and written, and what its
// direct callees' summaries say, their flags with them (a callee not summarised yet calls
// unknown code; the function itself counts as reading and writing unknown memory).
void GoSummarizeFunctionEffects(PaSymbol* symbol, const GoBasicBlock* first, const GoVarTab& table,
                                const SmallBitSet& read, const SmallBitSet& written);
