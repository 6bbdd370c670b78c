// The target's part of data generation: the directive texts of the data lines, the segment of
// each storage kind, and the makers of the generators and of the data-line writer. Every
// operation has a generic answer; a target overrides what it supplies (at least the segments,
// whose generic answers end the run for any variable without an absolute address).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class BeSegment;
class BeVariableGenerator;
class BeVariables;
class BeVariablesBasicType;
class OgOutput;
class OgSegmentPart;
class PaVariableSymbol;
struct SegmentPragmaState;

class BeVariablesTargetDependent {
 public:
  virtual ~BeVariablesTargetDependent() = default;

  virtual const char* ReserveDirective() const { return "DS8"; }
  virtual const char* StringDirective() const { return "DC8"; }
  virtual const char* ByteDirective() const { return "DC8"; }
  virtual const char* WordDirective() const { return "DC16"; }
  virtual const char* LongDirective() const { return "DC32"; }
  virtual const char* ThreeByteDirective() const { return "DC24"; }
  // Null: zero fill is written as items of zeros.
  virtual const char* FillDirective() const { return nullptr; }

  // The segments of the storage kinds; null is no segment.
  virtual const BeSegment* UninitializedSegment(PaVariableSymbol& variable) { return SetSegment(variable); }
  virtual const BeSegment* ZeroedSegment(PaVariableSymbol& variable) { return SetSegment(variable); }
  virtual const BeSegment* InitializedSegment(PaVariableSymbol& variable) { return SetSegment(variable); }
  virtual const BeSegment* ConstantSegment(PaVariableSymbol& variable) { return SetSegment(variable); }
  virtual const BeSegment* PersistentSegment(PaVariableSymbol& variable) { return SetSegment(variable); }
  virtual const BeSegment* AbsoluteUninitializedSegment(PaVariableSymbol& variable);
  virtual const BeSegment* AbsoluteZeroedSegment(PaVariableSymbol& variable);
  virtual const BeSegment* AbsoluteInitializedSegment(PaVariableSymbol& variable);
  virtual const BeSegment* AbsoluteConstantSegment(PaVariableSymbol& variable);
  // Null for a variable with an absolute address; the run ends for any other.
  virtual const BeSegment* SetSegment(PaVariableSymbol& variable);

  virtual std::unique_ptr<BeVariablesBasicType> CreateBasicType(OgOutput& output, const std::string& indentation,
                                                                bool littleEndian, OgSegmentPart& part);
  // `limit` is the alignment limit of the part the generator writes into.
  virtual std::unique_ptr<BeVariableGenerator> CreateUninitializedVariableGenerator(BeVariables& variables,
                                                                                    PaVariableSymbol& variable,
                                                                                    const SegmentPragmaState* pragmas,
                                                                                    uint32_t limit);
  virtual std::unique_ptr<BeVariableGenerator> CreateInitializedVariableGenerator(BeVariables& variables,
                                                                                  PaVariableSymbol& variable,
                                                                                  const SegmentPragmaState* pragmas,
                                                                                  uint32_t limit);
  virtual std::unique_ptr<BeVariableGenerator> CreateZeroedVariableGenerator(BeVariables& variables,
                                                                             PaVariableSymbol& variable,
                                                                             const SegmentPragmaState* pragmas,
                                                                             uint32_t limit);
  virtual std::unique_ptr<BeVariableGenerator> CreateConstantGenerator(BeVariables& variables,
                                                                       PaVariableSymbol& variable,
                                                                       const SegmentPragmaState* pragmas,
                                                                       uint32_t limit);
  virtual std::unique_ptr<BeVariableGenerator> CreateAbsoluteUninitializedVariableGenerator(BeVariables& variables,
                                                                                            PaVariableSymbol& variable);
  virtual std::unique_ptr<BeVariableGenerator> CreateAbsoluteZeroedVariableGenerator(BeVariables& variables,
                                                                                     PaVariableSymbol& variable);
  virtual std::unique_ptr<BeVariableGenerator> CreateAbsoluteInitializedVariableGenerator(BeVariables& variables,
                                                                                          PaVariableSymbol& variable);
  virtual std::unique_ptr<BeVariableGenerator> CreateAbsoluteConstantGenerator(BeVariables& variables,
                                                                               PaVariableSymbol& variable);

 private:
  using PlainSegment = const BeSegment* (BeVariablesTargetDependent::*)(PaVariableSymbol&);
  // The variable's own segment, else the kind's plain one.
  const BeSegment* OwnOr(PaVariableSymbol& variable, PlainSegment plain);
};
