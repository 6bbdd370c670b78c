// The generic answers of the target's part of data generation: no variable segments (an
// absolute variable falls back to its kind's plain segment), the generic generators, and a
// data-line writer that packs items.
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/data/BeVariableGenerators.h"
#include "compiler_core/codegen/data/BeVariablesBasicType.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

// Supplies the default segment choice and the default factories that a target inherits. The
// absolute segment queries meet in OwnOr, which asks SetSegment first and then the plain query of
// the same kind; the plain queries themselves default to SetSegment, so a target can override at
// either level. The factories pass their arguments on to the generic generator classes, with a
// flag telling apart the absolute kinds that share a class.
[[noreturn]] void MustOverride() {
  BeInternalError("BeVariablesTargetDependent - SetSegment", "Must override this method");
}

}  // namespace

// With nothing overridden, an absolute variable gets null from SetSegment, then null again from
// the plain query, and so ends with no segment.
const BeSegment* BeVariablesTargetDependent::OwnOr(PaVariableSymbol& variable, PlainSegment plain) {
  const BeSegment* own = SetSegment(variable);
  // A call through a pointer to a virtual member is dispatched as usual, so a target's override of
  // the plain query is the one that runs.
  return own ? own : (this->*plain)(variable);
}

// A target that overrides just UninitializedSegment has its answer used for absolute variables
// too, as long as SetSegment gives null for them.
const BeSegment* BeVariablesTargetDependent::AbsoluteUninitializedSegment(PaVariableSymbol& variable) {
  return OwnOr(variable, &BeVariablesTargetDependent::UninitializedSegment);
}

const BeSegment* BeVariablesTargetDependent::AbsoluteZeroedSegment(PaVariableSymbol& variable) {
  return OwnOr(variable, &BeVariablesTargetDependent::ZeroedSegment);
}

const BeSegment* BeVariablesTargetDependent::AbsoluteInitializedSegment(PaVariableSymbol& variable) {
  return OwnOr(variable, &BeVariablesTargetDependent::InitializedSegment);
}

// Constants fall back to the constant segment; the persistent segment is not consulted on this
// path.
const BeSegment* BeVariablesTargetDependent::AbsoluteConstantSegment(PaVariableSymbol& variable) {
  return OwnOr(variable, &BeVariablesTargetDependent::ConstantSegment);
}

const BeSegment* BeVariablesTargetDependent::SetSegment(PaVariableSymbol& variable) {
  // Null is an answer here, not an error: OwnOr takes it as the sign to ask the plain query.
  if (variable.HasAbsoluteAddress()) return nullptr;
  // MustOverride does not return, which is why no value follows.
  MustOverride();
}

std::unique_ptr<BeVariablesBasicType> BeVariablesTargetDependent::CreateBasicType(OgOutput& output,
                                                                                  const std::string& indentation,
                                                                                  bool littleEndian,
                                                                                  OgSegmentPart& part) {
  // The writer keeps references to this object, the output and the part, so all three must outlive
  // it. The last argument turns on the sharing of lines.
  return std::make_unique<BeVariablesBasicType>(output, indentation, littleEndian, *this, part, true);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateUninitializedVariableGenerator(
    BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint32_t limit) {
  return std::make_unique<BeUninitializedVariableGenerator>(variables, variable, pragmas, limit);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateInitializedVariableGenerator(
    BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint32_t limit) {
  // A cluster that mixes zeroed and initialised members also gets its generator here, so an
  // override must cope with zeroed members.
  return std::make_unique<BeInitializedVariableGenerator>(variables, variable, pragmas, limit);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateZeroedVariableGenerator(
    BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint32_t limit) {
  return std::make_unique<BeZeroedVariableGenerator>(variables, variable, pragmas, limit);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateConstantGenerator(
    BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint32_t limit) {
  return std::make_unique<BeConstantGenerator>(variables, variable, pragmas, limit);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateAbsoluteUninitializedVariableGenerator(
    BeVariables& variables, PaVariableSymbol& variable) {
  // Uninitialised and zeroed absolute variables share one generator class, told apart by the last
  // argument: false here, true for zeroed.
  return std::make_unique<BeAbsoluteUninitializedGenerator>(variables, variable, false);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateAbsoluteZeroedVariableGenerator(
    BeVariables& variables, PaVariableSymbol& variable) {
  return std::make_unique<BeAbsoluteUninitializedGenerator>(variables, variable, true);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateAbsoluteInitializedVariableGenerator(
    BeVariables& variables, PaVariableSymbol& variable) {
  // Initialised and constant absolute variables share a class in the same way, with true here and
  // false for constants.
  return std::make_unique<BeAbsoluteConstantGenerator>(variables, variable, true);
}

std::unique_ptr<BeVariableGenerator> BeVariablesTargetDependent::CreateAbsoluteConstantGenerator(
    BeVariables& variables, PaVariableSymbol& variable) {
  return std::make_unique<BeAbsoluteConstantGenerator>(variables, variable, false);
}
