// The generators of data symbols: their segments, parts, alignment and what they write.
#include "compiler_core/codegen/data/BeVariableGenerators.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

// Two requests name one segment when name and kind agree.
bool SameSegment(const BeSegment* a, const BeSegment* b) {
  if (!a || !b) return a == b;
  return a->Name() == b->Name() && a->Kind() == b->Kind();
}

}  // namespace

bool BeVariableGenerator::IsCompatible(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) {
  return SameSegment(SegmentFor(variable, pragmas), segment_);
}

void BeVariableGenerator::Align(PaVariableSymbol&) {}

void BeVariableGenerator::Generate(PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint64_t size,
                                   OgAsmLabelConcrete& label) {
  if (!IsCompatible(variable, pragmas))
    BeInternalError("BeVariableGenerator::Generate", "Variable is incompatible with variable generator.");
  Align(variable);
  Emit(variable, size, label);
}

void BeVariableGenerator::OpenPart(PaVariableSymbol& variable, const SegmentPragmaState* pragmas, bool absolute,
                                   bool writable) {
  segment_ = SegmentFor(variable, pragmas);
  if (!absolute && segment_ && variable.IsMultiplyDefined()) {
    part_ = variables_.MultiplyDefinedPart(*segment_, uint32_t(limitOrAddress_), variable.HasAttributeRoot(), writable);
    return;
  }
  part_ = variables_.GetPart(segment_, absolute ? 1 : uint32_t(limitOrAddress_), nullptr, variable.HasAttributeRoot(),
                             absolute, absolute ? limitOrAddress_ : 0, writable);
}

uint64_t BeVariableGenerator::Padding(uint64_t alignment) const {
  if (alignment <= 1) return 0;
  const uint64_t remainder = part_->Size() % alignment;
  return remainder ? alignment - remainder : 0;
}

BeUninitializedVariableGenerator::BeUninitializedVariableGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                                                   const SegmentPragmaState* pragmas, uint32_t limit)
    : BeVariableGenerator(variables, limit) {
  OpenPart(variable, pragmas, false, true);
}

const BeSegment* BeUninitializedVariableGenerator::SegmentFor(PaVariableSymbol& variable,
                                                              const SegmentPragmaState* pragmas) {
  const BeSegment* named = variables_.NamedUninitializedSegment(variable, pragmas);
  return named ? named : variables_.Target().UninitializedSegment(variable);
}

bool BeUninitializedVariableGenerator::IsCompatible(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) {
  return BeVariableGenerator::IsCompatible(variable, pragmas) && limitOrAddress_ >= variable.Alignment();
}

void BeUninitializedVariableGenerator::Align(PaVariableSymbol& variable) {
  if (uint64_t padding = Padding(variable.Alignment())) variables_.Reserve(*part_, padding);
}

void BeUninitializedVariableGenerator::Emit(PaVariableSymbol&, uint64_t size, OgAsmLabelConcrete& label) {
  variables_.DefineLabels(*part_, label);
  variables_.Reserve(*part_, size);
}

BeZeroedVariableGenerator::BeZeroedVariableGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                                     const SegmentPragmaState* pragmas, uint32_t limit)
    : BeUninitializedVariableGenerator(variables, limit) {
  OpenPart(variable, pragmas, false, true);
}

const BeSegment* BeZeroedVariableGenerator::SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState*) {
  return variables_.NamedSegment(variable, variables_.Target().ZeroedSegment(variable));
}

bool BeZeroedVariableGenerator::IsCompatible(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) {
  return BeVariableGenerator::IsCompatible(variable, pragmas);
}

BeInitializedVariableGenerator::BeInitializedVariableGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                                               const SegmentPragmaState* pragmas, uint32_t limit)
    : BeVariableGenerator(variables, limit) {
  OpenPart(variable, pragmas, false, true);
}

const BeSegment* BeInitializedVariableGenerator::SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState*) {
  return variables_.NamedSegment(variable, variables_.Target().InitializedSegment(variable));
}

void BeInitializedVariableGenerator::Align(PaVariableSymbol& variable) {
  if (uint64_t padding = Padding(variable.Alignment())) variables_.WriteZeros(*part_, padding);
}

void BeInitializedVariableGenerator::Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) {
  variables_.DefineLabels(*part_, label);
  variables_.WriteInitializer(*part_, variable.Initializer(), size);
}

BeConstantGenerator::BeConstantGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                         const SegmentPragmaState* pragmas, uint32_t limit)
    : BeVariableGenerator(variables, limit) {
  OpenPart(variable, pragmas, false, false);
}

const BeSegment* BeConstantGenerator::SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) {
  BeVariablesTargetDependent& target = variables_.Target();
  if (IsPersistent(&variable)) return target.PersistentSegment(variable);
  const BeSegment* named = variables_.NamedConstantSegment(variable, pragmas);
  return named ? named : target.ConstantSegment(variable);
}

void BeConstantGenerator::Align(PaVariableSymbol& variable) {
  if (uint64_t padding = Padding(variable.Alignment())) variables_.WriteZeros(*part_, padding);
}

void BeConstantGenerator::Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) {
  variables_.DefineLabels(*part_, label);
  variables_.WriteInitializer(*part_, variable.Initializer(), size);
}

BeAbsoluteUninitializedGenerator::BeAbsoluteUninitializedGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                                                   bool zeroed)
    : BeVariableGenerator(variables, variable.AbsoluteAddress()), zeroed_(zeroed) {
  OpenPart(variable, nullptr, true, true);
}

const BeSegment* BeAbsoluteUninitializedGenerator::SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState*) {
  BeVariablesTargetDependent& target = variables_.Target();
  return zeroed_ ? target.AbsoluteZeroedSegment(variable) : target.AbsoluteUninitializedSegment(variable);
}

void BeAbsoluteUninitializedGenerator::Emit(PaVariableSymbol&, uint64_t size, OgAsmLabelConcrete& label) {
  variables_.DefineLabels(*part_, label);
  variables_.Reserve(*part_, size);
}

BeAbsoluteConstantGenerator::BeAbsoluteConstantGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                                         bool initialized)
    : BeVariableGenerator(variables, variable.AbsoluteAddress()), initialized_(initialized) {
  OpenPart(variable, nullptr, true, initialized);
}

const BeSegment* BeAbsoluteConstantGenerator::SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState*) {
  BeVariablesTargetDependent& target = variables_.Target();
  return initialized_ ? target.AbsoluteInitializedSegment(variable) : target.AbsoluteConstantSegment(variable);
}

void BeAbsoluteConstantGenerator::Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) {
  variables_.DefineLabels(*part_, label);
  variables_.WriteInitializer(*part_, variable.Initializer(), size);
}
