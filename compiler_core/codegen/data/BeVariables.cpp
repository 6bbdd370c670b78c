// Data generation of one symbol: the choice of its storage kind and the writing steps that the
// generators share (parts, named segments, reserved space, initializers, zeros).
#include "compiler_core/codegen/data/BeVariables.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/codegen/data/BeVariableGenerators.h"
#include "compiler_core/codegen/data/BeVariablesBasicType.h"
#include "compiler_core/codegen/data/BeVariablesClusterGenerator.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The last address that 32 bits hold. Generate accepts 0xFFFFFFFF itself and turns down
// 0x100000000, which GetPart's cast to uint32_t would cut to 0.
constexpr uint64_t kLargestAddress = 0xFFFFFFFFu;

// Runs a generator of one variable; the part is the result.
OgSegmentPart* Run(std::unique_ptr<BeVariableGenerator> generator, PaVariableSymbol& variable,
                   const SegmentPragmaState* pragmas, uint64_t size, OgAsmLabelConcrete& label) {
  // The generator dies when this function returns, while the part is a plain pointer that the
  // generator does not own, so the part may be handed back and used afterwards.
  generator->Generate(variable, pragmas, size, label);
  return generator->Part();
}

}  // namespace

// The target must not be null: the generating methods dereference it without a check.
BeVariables::BeVariables(std::unique_ptr<BeVariablesTargetDependent> target) : target_(std::move(target)) {
  RegisterBeMessages();
}

// Defaulted here and not in the header, because the unique_ptr to the target needs the complete
// target type, which the header just forward declares.
BeVariables::~BeVariables() = default;

// A byte order set through SetLittleEndian wins, even when it is false; the optional tells "set to
// false" from "not set". It is read anew for each writer, so a later setting affects the data
// written after it.
bool BeVariables::LittleEndian() const { return littleEndian_ ? *littleEndian_ : target_types.little_endian; }

OgOutput& BeVariables::Output() const {
  if (!output_) FatalGeneralError("BeVariables - GetOutputGenerator - No Og connected yet");
  return *output_;
}

// Control goes from the checks to one of three routes (placed by section name, absolute, ordinary)
// and ends in Finish. The result is false both for a symbol without a definition and for an
// address out of range; in both cases no label is requested and no part is made.
bool BeVariables::Generate(PaSymbol& symbol, const SegmentPragmaState* pragmas, const std::vector<PaSymbol*>& aliases) {
  constexpr const char* kPlace = "BeVariables - Generate";
  if (!symbol.IsDefined()) return false;
  PaVariableSymbol* variable = symbol.AsVariableSymbol();
  // The lines below dereference the variable and its type, so they count on BeInternalError not
  // returning.
  if (!variable) BeInternalError(kPlace, "Non variable symbol");
  if (!variable->Type() || !variable->Type()->AsData()) BeInternalError(kPlace, "No data type");
  if (variable->HasAbsoluteAddress() && variable->AbsoluteAddress() > kLargestAddress) {
    // Nothing is generated at an address the object cannot hold; the error keeps the object out.
    MsConsole::Instance().ReportSymbols(MsConsole::kError, kBeIllegalLocation, symbol.Position(), &symbol, nullptr);
    return false;
  }
  OgAsmLabelConcrete& label = *Output().LabelForSymbol(symbol);
  const uint64_t size = variable->Type()->Size();
  // Borrowed from the caller for the time of this call, so that DefineLabels can reach the aliases
  // without passing them through each generator. Finish resets it before the vector can go away.
  aliases_ = &aliases;
  // Placement by section name is tested first, so it wins over an absolute address when a variable
  // has both.
  if (PlacedSectionName(&symbol))
    PlacedVariablePart(*variable, label);
  else if (variable->HasAbsoluteAddress())
    GenerateAbsoluteVariable(*variable, pragmas, size, label);
  else
    GenerateVariable(*variable, pragmas, size, label);
  Finish(symbol, size);
  return true;
}

// Must come last for a symbol. Forgetting the parts means that the next symbol gets a fresh part
// even for an equal key, so separately generated variables do not end up in one part.
void BeVariables::Finish(PaSymbol& symbol, uint64_t size) {
  aliases_ = nullptr;
  Output().SetSymbolSize(Output().LabelForSymbol(symbol), size);
  ForgetParts();
}

// Label and aliases are defined together, before any bytes are added, so they all name the same
// position. Outside Generate and GenerateMember there is no alias list and just the one label is
// defined.
void BeVariables::DefineLabels(OgSegmentPart& part, OgAsmLabelConcrete& label) {
  part.DefineLabel(label, 0);
  if (!aliases_) return;
  for (PaSymbol* alias : *aliases_) part.DefineLabel(*Output().LabelForSymbol(*alias), 0);
}

OgSegmentPart* BeVariables::GenerateConstantVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                     uint64_t size, OgAsmLabelConcrete& label) {
  return Run(target_->CreateConstantGenerator(*this, variable, pragmas, variable.Alignment()), variable, pragmas, size,
             label);
}

// The order of the tests decides the kind. Const comes before the zero test, so a const variable
// whose value is zero goes to the constant generator and not to the zeroed one; no-init comes
// first and overrides both.
OgSegmentPart* BeVariables::GenerateVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                             uint64_t size, OgAsmLabelConcrete& label) {
  if (variable.HasAttributeNoInit()) return GenerateUninitializedVariable(variable, pragmas, size, label);
  if (IsConstOrRoPlacement(&variable) || IsPersistent(&variable))
    return GenerateConstantVariable(variable, pragmas, size, label);
  if (IsZeroInitializedData(variable)) return GenerateZeroedVariable(variable, pragmas, size, label);
  return GenerateInitializedVariable(variable, pragmas, size, label);
}

OgSegmentPart* BeVariables::GenerateUninitializedVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                          uint64_t size, OgAsmLabelConcrete& label) {
  return Run(target_->CreateUninitializedVariableGenerator(*this, variable, pragmas, variable.Alignment()), variable,
             pragmas, size, label);
}

OgSegmentPart* BeVariables::GenerateZeroedVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                   uint64_t size, OgAsmLabelConcrete& label) {
  return Run(target_->CreateZeroedVariableGenerator(*this, variable, pragmas, variable.Alignment()), variable, pragmas,
             size, label);
}

OgSegmentPart* BeVariables::GenerateInitializedVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                        uint64_t size, OgAsmLabelConcrete& label) {
  return Run(target_->CreateInitializedVariableGenerator(*this, variable, pragmas, variable.Alignment()), variable,
             pragmas, size, label);
}

OgSegmentPart* BeVariables::GenerateAbsoluteVariable(PaVariableSymbol& variable, const SegmentPragmaState*,
                                                     uint64_t size, OgAsmLabelConcrete& label) {
  if (variable.HasAttributeNoInit()) return GenerateAbsoluteUninitializedVariable(variable, size, label);
  if (IsConstOrRoPlacement(&variable) || IsPersistent(&variable))
    return GenerateAbsoluteConstantVariable(variable, size, label);
  if (IsZeroInitializedData(variable)) return GenerateAbsoluteZeroedVariable(variable, size, label);
  return GenerateAbsoluteInitializedVariable(variable, size, label);
}

OgSegmentPart* BeVariables::GenerateAbsoluteUninitializedVariable(PaVariableSymbol& variable, uint64_t size,
                                                                  OgAsmLabelConcrete& label) {
  return Run(target_->CreateAbsoluteUninitializedVariableGenerator(*this, variable), variable, nullptr, size, label);
}

OgSegmentPart* BeVariables::GenerateAbsoluteZeroedVariable(PaVariableSymbol& variable, uint64_t size,
                                                           OgAsmLabelConcrete& label) {
  return Run(target_->CreateAbsoluteZeroedVariableGenerator(*this, variable), variable, nullptr, size, label);
}

OgSegmentPart* BeVariables::GenerateAbsoluteInitializedVariable(PaVariableSymbol& variable, uint64_t size,
                                                                OgAsmLabelConcrete& label) {
  return Run(target_->CreateAbsoluteInitializedVariableGenerator(*this, variable), variable, nullptr, size, label);
}

OgSegmentPart* BeVariables::GenerateAbsoluteConstantVariable(PaVariableSymbol& variable, uint64_t size,
                                                             OgAsmLabelConcrete& label) {
  return Run(target_->CreateAbsoluteConstantGenerator(*this, variable), variable, nullptr, size, label);
}

OgSegmentPart* BeVariables::PlacedVariablePart(PaVariableSymbol& variable, OgAsmLabelConcrete& label) {
  // No label is passed to GetPart, since it would define that label alone; DefineLabels adds the
  // aliases too. Alignment 1 asks for no padding, as no bytes are written here.
  OgSegmentPart* part =
      GetPart(target_->ConstantSegment(variable), 1, nullptr, variable.HasAttributeRoot(), false, 0, false);
  DefineLabels(*part, label);
  return part;
}

void BeVariables::Reserve(OgSegmentPart& part, uint64_t bytes) {
  part.AddText(Indentation() + target_->ReserveDirective() + " " + std::to_string(bytes), uint32_t(bytes));
}

void BeVariables::WriteConstantValue(OgSegmentPart& part, PaInitializer& value) {
  // The writer is made for this one value and bound to the part. The initializer walks its own
  // basic types and calls back into the writer, so the initializer, not a size argument, decides
  // how many bytes come out.
  std::unique_ptr<BeVariablesBasicType> writer =
      target_->CreateBasicType(Output(), Indentation(), LittleEndian(), part);
  value.TraverseBasicTypes(*writer);
}

// The size matters just when there is no initializer. With one, the caller's size is not compared
// with what gets written.
void BeVariables::WriteInitializer(OgSegmentPart& part, PaInitializer* initializer, uint64_t size) {
  if (!initializer) {
    WriteZeros(part, size);
    return;
  }
  WriteConstantValue(part, *initializer);
}

void BeVariables::WriteZeros(OgSegmentPart& part, uint64_t bytes) {
  std::unique_ptr<BeVariablesBasicType> writer =
      target_->CreateBasicType(Output(), Indentation(), LittleEndian(), part);
  // One call per byte: a size of 3 gives three calls, a size of 0 leaves the part unchanged.
  for (uint64_t i = 0; i < bytes; ++i) writer->OutputLines(1, nullptr, 0, false);
}

std::optional<uint16_t> BeVariables::MemoryOf(const PaVariableSymbol& variable) {
  PaType* type = variable.Type();
  if (!type || !type->HasMemoryAttribute()) return std::nullopt;
  return type->MemoryAttribute();
}

const BeSegment* BeVariables::NamedUninitializedSegment(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) {
  std::string name;
  if (const char* own = variable.SegmentName()) {
    name = own;
  } else {
    const SegmentRecord* pragma = pragmas ? pragmas->dataseg : nullptr;
    if (!pragma || pragma->constant || MemoryOf(variable) != pragma->memoryAttribute) return nullptr;
    name = pragma->name;
  }
  const BeSegment* base = target_->UninitializedSegment(variable);
  if (!base) return nullptr;
  // The kind is part of the key, so one name used with two default kinds gives two requests. The
  // map owns the segment and hands out the same pointer for later variables with that name and
  // kind.
  std::unique_ptr<BeSegment>& request = namedRequests_[{name, base->Kind()}];
  if (!request) request = std::make_unique<BeSegment>(name, base->Alignment(), base->Kind(), base->PartType(), 0);
  return request.get();
}

const BeSegment* BeVariables::NamedConstantSegment(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) {
  std::string name;
  if (const char* own = variable.SegmentName()) {
    name = own;
  } else {
    const SegmentRecord* pragma = pragmas ? pragmas->constseg : nullptr;
    if (!pragma || !pragma->constant || MemoryOf(variable) != pragma->memoryAttribute) return nullptr;
    name = pragma->name;
  }
  const BeSegment* base = target_->ConstantSegment(variable);
  if (!base) return nullptr;
  std::unique_ptr<BeSegment>& request = namedRequests_[{name, base->Kind()}];
  if (!request) request = std::make_unique<BeSegment>(name, base->Alignment(), base->Kind(), base->PartType(), 0);
  return request.get();
}

const BeSegment* BeVariables::NamedSegment(PaVariableSymbol& variable, const BeSegment* defaultSegment) {
  const char* name = variable.SegmentName();
  if (!name || !defaultSegment) return defaultSegment;
  std::unique_ptr<BeSegment>& segment = namedSegments_[name];
  if (!segment)
    segment = std::make_unique<BeSegment>(name, uint16_t(variable.Alignment()), defaultSegment->Kind(),
                                          defaultSegment->PartType(), 0);
  return segment.get();
}

OgSegmentPart* BeVariables::GetPart(const BeSegment* segment, uint32_t alignment, OgAsmLabelConcrete* label, bool root,
                                    bool absolute, uint64_t address, bool writable) {
  if (!segment) BeInternalError("BeVariables - GetPart", "No segment");
  // A reference to the map entry, null when new, so the assignment below also stores the part for
  // the next request. Within one symbol or cluster, equal keys therefore share a part until
  // ForgetParts.
  OgSegmentPart*& part = parts_[{segment->Name(), segment->OutputKind(), alignment, root, absolute, address}];
  if (!part) {
    OgOutput& output = Output();
    const int32_t rootKind = root ? 1 : 0;
    // An absolute part is made from its address and takes neither alignment nor part type; a
    // relocatable one takes both and ignores the address.
    part = absolute ? output.CreateAbsoluteSegmentPart(segment->Name(), uint32_t(address), segment->OutputKind(), 0,
                                                       rootKind)
                    : output.CreateSegmentPart(segment->Name(), alignment, segment->OutputKind(), segment->PartType(),
                                               rootKind);
    part->MarkExecutable(false);
    part->MarkWritable(writable);
  }
  if (label) part->DefineLabel(*label, 0);
  return part;
}

// Bypasses the parts_ map, so two calls with equal arguments make two parts and no other
// definition can be added to one by way of GetPart.
OgSegmentPart* BeVariables::MultiplyDefinedPart(const BeSegment& segment, uint32_t alignment, bool root,
                                                bool writable) {
  OgSegmentPart* part = Output().CreateSegmentPartWeak(segment.Name(), alignment, segment.OutputKind(),
                                                       kMultiplyDefinedWeakness, segment.PartType(), root ? 1 : 0);
  part->MarkExecutable(false);
  part->MarkWritable(writable);
  return part;
}

const std::string& BeVariables::Indentation() {
  static const std::string kIndentation(8, ' ');
  return kIndentation;
}

std::unique_ptr<BeClusterGenerator> BeVariables::CreateClusterGenerator() {
  return std::make_unique<BeVariablesClusterGenerator>(*this);
}

// Does for a member what Generate does for a lone symbol, but leaves parts_ alone, because the
// members that follow go on in the same part. The absolute address and the definition are not
// checked here.
void BeVariables::GenerateMember(BeVariableGenerator& generator, PaVariableSymbol& variable,
                                 const SegmentPragmaState* pragmas, const std::vector<PaSymbol*>& aliases) {
  const uint64_t size = variable.Type()->Size();
  aliases_ = &aliases;
  generator.Generate(variable, pragmas, size, *Output().LabelForSymbol(variable));
  aliases_ = nullptr;
  Output().SetSymbolSize(Output().LabelForSymbol(variable), size);
}

// Neither symbol being less than the other means they are the same key, and then the offset
// decides. The places of one cluster so lie next to each other in rising offset, which
// ResolveClusterReference depends on.
bool BeVariables::PlacementLess::operator()(const std::pair<PaSymbol*, uint64_t>& a,
                                            const std::pair<PaSymbol*, uint64_t>& b) const {
  PaSymbolLess less;
  if (less(a.first, b.first)) return true;
  if (less(b.first, a.first)) return false;
  return a.second < b.second;
}

void BeVariables::PlaceClusterMember(PaSymbol& first, uint64_t offset, PaSymbol& member) {
  placements_[{&first, offset}] = &member;
}

std::pair<PaSymbol*, uint64_t> BeVariables::ResolveClusterReference(PaSymbol& first, uint64_t offset) const {
  // upper_bound finds the first place beyond the offset, so the one before it covers the offset.
  // With members at 0 and 4, offset 6 gives the second member and 2; offset 4 gives the second
  // member and 0.
  auto after = placements_.upper_bound({&first, offset});
  if (after == placements_.begin()) return {&first, offset};
  auto covering = std::prev(after);
  // The place before may belong to another cluster when this symbol has none recorded; the
  // reference then stays as it was. Beyond the last member, the last one is returned with whatever
  // offset remains.
  if (covering->first.first != &first) return {&first, offset};
  return {covering->second, offset - covering->first.second};
}
