// Data generation: the module's variables and constant objects written as assembler data lines
// into data parts of the output generator. For every data symbol it chooses the storage kind
// (not initialised, zero-initialised, initialised, constant, at an absolute address), has the
// target's generator of that kind pick the segment and part, align, define the label, and then
// reserve space or write the initializer. Clusters of variables share one part.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

class BeClusterGenerator;
class BeVariableGenerator;
class BeVariablesTargetDependent;
class OgAsmLabelConcrete;
class OgOutput;
class OgSegmentPart;
class PaInitializer;
class PaVariableSymbol;
struct SegmentPragmaState;

class BeVariables {
 public:
  // Registers the "Be" messages at the first construction of the run.
  explicit BeVariables(std::unique_ptr<BeVariablesTargetDependent> target);
  virtual ~BeVariables();

  void SetOutputGenerator(OgOutput* output) { output_ = output; }
  // The byte order of the data lines; the target's as the front end has it unless set.
  void SetLittleEndian(bool littleEndian) { littleEndian_ = littleEndian; }
  bool LittleEndian() const;
  BeVariablesTargetDependent& Target() { return *target_; }
  // Ends the run when no output generator is connected.
  OgOutput& Output() const;

  virtual void ModuleStart() {}
  virtual void ModuleEnd() {}
  // One data symbol; false when the module does not define it.
  virtual bool Generate(PaSymbol& symbol, const SegmentPragmaState* pragmas, const std::vector<PaSymbol*>& aliases);
  virtual OgSegmentPart* GenerateConstantVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                  uint64_t size, OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint64_t size,
                                          OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateUninitializedVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                       uint64_t size, OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateZeroedVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                uint64_t size, OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateInitializedVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                     uint64_t size, OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateAbsoluteVariable(PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                                  uint64_t size, OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateAbsoluteUninitializedVariable(PaVariableSymbol& variable, uint64_t size,
                                                               OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateAbsoluteZeroedVariable(PaVariableSymbol& variable, uint64_t size,
                                                        OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateAbsoluteInitializedVariable(PaVariableSymbol& variable, uint64_t size,
                                                             OgAsmLabelConcrete& label);
  virtual OgSegmentPart* GenerateAbsoluteConstantVariable(PaVariableSymbol& variable, uint64_t size,
                                                          OgAsmLabelConcrete& label);
  // A variable placed by section name: the label in the constant segment's part; nothing written.
  virtual OgSegmentPart* PlacedVariablePart(PaVariableSymbol& variable, OgAsmLabelConcrete& label);

  // The writing steps the generators use.
  void Reserve(OgSegmentPart& part, uint64_t bytes);
  void WriteConstantValue(OgSegmentPart& part, PaInitializer& value);
  // Without an initializer the bytes are zeros.
  void WriteInitializer(OgSegmentPart& part, PaInitializer* initializer, uint64_t size);
  void WriteZeros(OgSegmentPart& part, uint64_t bytes);
  const BeSegment* NamedUninitializedSegment(PaVariableSymbol& variable, const SegmentPragmaState* pragmas);
  const BeSegment* NamedConstantSegment(PaVariableSymbol& variable, const SegmentPragmaState* pragmas);
  const BeSegment* NamedSegment(PaVariableSymbol& variable, const BeSegment* defaultSegment);
  // The part for the key, made on first request; the label (when given) is defined at its
  // current position.
  OgSegmentPart* GetPart(const BeSegment* segment, uint32_t alignment, OgAsmLabelConcrete* label, bool root,
                         bool absolute, uint64_t address, bool writable);
  // A part of the segment for one definition alone, which other modules make too: the program
  // keeps one of them.
  OgSegmentPart* MultiplyDefinedPart(const BeSegment& segment, uint32_t alignment, bool root, bool writable);
  void ForgetParts() { parts_.clear(); }
  // Defines the label, and the labels of the aliases of the symbol being generated, at the
  // part's current position.
  void DefineLabels(OgSegmentPart& part, OgAsmLabelConcrete& label);
  static const std::string& Indentation();

  std::unique_ptr<BeClusterGenerator> CreateClusterGenerator();
  // One member of a cluster through the cluster's generator: label, aliases, the symbol done.
  void GenerateMember(BeVariableGenerator& generator, PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                      const std::vector<PaSymbol*>& aliases);
  // A cluster member's place, recorded when the cluster is generated.
  void PlaceClusterMember(PaSymbol& first, uint64_t offset, PaSymbol& member);
  // The member covering the offset from the cluster's first member, and the offset within it;
  // the first member itself at offsets inside it or when it heads no cluster.
  std::pair<PaSymbol*, uint64_t> ResolveClusterReference(PaSymbol& first, uint64_t offset) const;

 private:
  // Memory attribute of a variable's type; none without one.
  static std::optional<uint16_t> MemoryOf(const PaVariableSymbol& variable);
  // Cluster places in the order of the first members' creation, then by offset.
  struct PlacementLess {
    bool operator()(const std::pair<PaSymbol*, uint64_t>& a, const std::pair<PaSymbol*, uint64_t>& b) const;
  };

  // Done with the symbol: its aliases stand where its label stands.
  void Finish(PaSymbol& symbol, uint64_t size);

  std::unique_ptr<BeVariablesTargetDependent> target_;
  OgOutput* output_ = nullptr;
  const std::vector<PaSymbol*>* aliases_ = nullptr;
  std::optional<bool> littleEndian_;
  // Key: segment name, output kind, alignment, root, absolute, address.
  std::map<std::tuple<std::string, int32_t, uint32_t, bool, bool, uint64_t>, OgSegmentPart*> parts_;
  // The requests of not-initialised and constant variables named into a segment by their own
  // name or a segment pragma, by name and the default's kind.
  std::map<std::pair<std::string, int32_t>, std::unique_ptr<BeSegment>> namedRequests_;
  std::map<std::pair<PaSymbol*, uint64_t>, PaSymbol*, PlacementLess> placements_;
  // The segments of zeroed and initialised variables that name one.
  std::map<std::string, std::unique_ptr<BeSegment>> namedSegments_;
};
