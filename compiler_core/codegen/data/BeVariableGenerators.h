// The generators of data symbols, one class per storage kind: each picks its segment for the
// variable it is made for, gets its data part, and writes a variable into it (alignment, label,
// then reserved space or the initializer). One generator may write several variables of a
// cluster into one part, as long as they are compatible with it.
#pragma once

#include <cstdint>

class BeSegment;
class BeVariables;
class OgAsmLabelConcrete;
class OgSegmentPart;
class PaVariableSymbol;
struct SegmentPragmaState;

class BeVariableGenerator {
 public:
  virtual ~BeVariableGenerator() = default;
  OgSegmentPart* Part() const { return part_; }
  const BeSegment* Segment() const { return segment_; }

  // Whether the variable goes into this generator's segment (and part).
  virtual bool IsCompatible(PaVariableSymbol& variable, const SegmentPragmaState* pragmas);
  virtual void Align(PaVariableSymbol& variable);
  virtual void Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) = 0;

  void Generate(PaVariableSymbol& variable, const SegmentPragmaState* pragmas, uint64_t size,
                OgAsmLabelConcrete& label);

 protected:
  BeVariableGenerator(BeVariables& variables, uint64_t limitOrAddress)
      : variables_(variables), limitOrAddress_(limitOrAddress) {}
  // The segment the variable would get from this kind of generator.
  virtual const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) = 0;
  // Chooses the segment and gets the part; `writable` is the part's writable flag.
  void OpenPart(PaVariableSymbol& variable, const SegmentPragmaState* pragmas, bool absolute, bool writable);
  // Bytes from the part's current offset to the next multiple of the alignment.
  uint64_t Padding(uint64_t alignment) const;

  BeVariables& variables_;
  const BeSegment* segment_ = nullptr;
  OgSegmentPart* part_ = nullptr;
  // The alignment limit of a relocatable part, the address of an absolute one.
  uint64_t limitOrAddress_;
};

class BeUninitializedVariableGenerator : public BeVariableGenerator {
 public:
  BeUninitializedVariableGenerator(BeVariables& variables, PaVariableSymbol& variable,
                                   const SegmentPragmaState* pragmas, uint32_t limit);
  bool IsCompatible(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;
  void Align(PaVariableSymbol& variable) override;
  void Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) override;

 protected:
  BeUninitializedVariableGenerator(BeVariables& variables, uint64_t limit) : BeVariableGenerator(variables, limit) {}
  const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;
};

class BeZeroedVariableGenerator final : public BeUninitializedVariableGenerator {
 public:
  BeZeroedVariableGenerator(BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                            uint32_t limit);
  bool IsCompatible(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;

 private:
  const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;
};

class BeInitializedVariableGenerator final : public BeVariableGenerator {
 public:
  BeInitializedVariableGenerator(BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                                 uint32_t limit);
  void Align(PaVariableSymbol& variable) override;
  void Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) override;

 private:
  const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;
};

class BeConstantGenerator final : public BeVariableGenerator {
 public:
  BeConstantGenerator(BeVariables& variables, PaVariableSymbol& variable, const SegmentPragmaState* pragmas,
                      uint32_t limit);
  void Align(PaVariableSymbol& variable) override;
  void Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) override;

 private:
  const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;
};

// Variables at an absolute address each get a part of their own there, so nothing pads them.
class BeAbsoluteUninitializedGenerator final : public BeVariableGenerator {
 public:
  // `zeroed` selects the zeroed segment over the not-initialised one.
  BeAbsoluteUninitializedGenerator(BeVariables& variables, PaVariableSymbol& variable, bool zeroed);
  void Align(PaVariableSymbol&) override {}
  void Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) override;

 private:
  const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;

  bool zeroed_;
};

class BeAbsoluteConstantGenerator final : public BeVariableGenerator {
 public:
  // `initialized` selects the initialised (writable) segment over the constant one.
  BeAbsoluteConstantGenerator(BeVariables& variables, PaVariableSymbol& variable, bool initialized);
  void Align(PaVariableSymbol&) override {}
  void Emit(PaVariableSymbol& variable, uint64_t size, OgAsmLabelConcrete& label) override;

 private:
  const BeSegment* SegmentFor(PaVariableSymbol& variable, const SegmentPragmaState* pragmas) override;

  bool initialized_;
};
