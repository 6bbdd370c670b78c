// Generating a cluster: the members' kinds, the one generator, the members in order.
#include "compiler_core/codegen/data/BeVariablesClusterGenerator.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/data/BeVariableGenerators.h"
#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Members are collected by Add and written by Generate in the order they were added. Generate
// first checks and classifies all of them, then picks a generator from the set of kinds found, and
// last places each member relative to the first one and has it written. A bad member or mix is
// thus reported before a generator is made.
constexpr const char* kPlace = "BeVariablesClusterGenerator - Generate";

enum Kind { kNoInit, kConstant, kZeroed, kInitialized };

// The order of the tests decides: a constant whose value is zero counts as constant, since the
// zero test comes last.
Kind KindOf(PaVariableSymbol& variable) {
  if (variable.HasAttributeNoInit()) return kNoInit;
  if (IsConstOrRoPlacement(&variable) || IsPersistent(&variable)) return kConstant;
  return IsZeroInitializedData(variable) ? kZeroed : kInitialized;
}

// The later steps use AsVariableSymbol without a null test and rely on this check having passed.
PaVariableSymbol& Checked(PaSymbol& symbol) {
  if (!symbol.IsDefined()) BeInternalError(kPlace, "Symbol not defined");
  PaVariableSymbol* variable = symbol.AsVariableSymbol();
  if (!variable) BeInternalError(kPlace, "Non variable symbol");
  if (!variable->Type() || !variable->Type()->AsData()) BeInternalError(kPlace, "No data type");
  return *variable;
}

}  // namespace

void BeVariablesClusterGenerator::Add(PaSymbol* symbol, const SegmentPragmaState* pragmas, uint64_t offset,
                                      const std::vector<PaSymbol*>& aliases) {
  entries_.push_back({symbol, pragmas, offset, aliases});
}

void BeVariablesClusterGenerator::Generate(uint32_t alignmentLimit) {
  // The code below takes the front entry, so an empty cluster must leave here.
  if (entries_.empty()) return;
  bool kinds[4] = {};
  // One flag for each kind is enough, as the choice depends on which kinds occur and not on how
  // many members have them.
  for (const Entry& entry : entries_) kinds[KindOf(Checked(*entry.symbol))] = true;
  // The optimizer never clusters these: one generator could not write them.
  if ((kinds[kNoInit] && (kinds[kConstant] || kinds[kZeroed] || kinds[kInitialized])) ||
      (kinds[kConstant] && (kinds[kZeroed] || kinds[kInitialized])))
    BeInternalError(kPlace, "Bad mix of variables");

  PaSymbol& first = *entries_.front().symbol;
  PaVariableSymbol& firstVariable = *first.AsVariableSymbol();
  const SegmentPragmaState* pragmas = entries_.front().pragmas;
  BeVariablesTargetDependent& target = variables_.Target();
  // Zeroed is the last choice: it is reached when all members are zeroed, and a single initialised
  // member sends the whole cluster to the initialised generator.
  std::unique_ptr<BeVariableGenerator> generator =
      kinds[kNoInit] ? target.CreateUninitializedVariableGenerator(variables_, firstVariable, pragmas, alignmentLimit)
      : kinds[kConstant] ? target.CreateConstantGenerator(variables_, firstVariable, pragmas, alignmentLimit)
      : kinds[kInitialized]
          ? target.CreateInitializedVariableGenerator(variables_, firstVariable, pragmas, alignmentLimit)
          : target.CreateZeroedVariableGenerator(variables_, firstVariable, pragmas, alignmentLimit);
  for (const Entry& entry : entries_) {
    // Offsets are relative to the first member, which is itself placed by the first round.
    variables_.PlaceClusterMember(first, entry.offset, *entry.symbol);
    variables_.GenerateMember(*generator, *entry.symbol->AsVariableSymbol(), entry.pragmas, entry.aliases);
  }
  variables_.ForgetParts();
}
