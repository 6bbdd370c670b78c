// The STM8 model's view of the output generator and of a segment part: labels come from the
// module, lines go into the part, which assembles them at the end of the module and checks
// that each has the size it was given.
#pragma once

#include "compiler_core/stm8/model/TaOutput.h"

class OgOutput;
class OgSegmentPart;

class TaOgOutput final : public TaOutput {
public:
  // `measuring` sizes inline-assembly texts; it may be null until a part exists.
  TaOgOutput(OgOutput& output, OgSegmentPart* measuring) : output_(output), measuring_(measuring) {}
  void MeasureIn(OgSegmentPart* part) { measuring_ = part; }

  std::string ModuleLabelName(const std::string& name) override;
  OgAsmLabelConcrete* ModuleLabel(const std::string& name) override;
  OgAsmLabelConcrete* NewLocalLabel(const std::string& prefix) override;
  std::string SymbolLabelName(const PaSymbol& symbol) override;
  uint32_t InlineAsmTextSize(const std::string& text) override;
  uint32_t InlineAsmSourceSize(const BeSourceMappedText& source) override;

private:
  OgOutput& output_;
  OgSegmentPart* measuring_;
};

class TaSegmentPartSink final : public TaLineSink {
public:
  explicit TaSegmentPartSink(OgSegmentPart& part) : part_(part) {}
  void EmitLine(const std::string& text, uint32_t bytes) override;
  void SetMode(int32_t mode) override;
  void DefineLabel(OgAsmLabelConcrete& label) override;
  void EmitInlineAsm(const BeSourceMappedText& source) override;

private:
  OgSegmentPart& part_;
};
