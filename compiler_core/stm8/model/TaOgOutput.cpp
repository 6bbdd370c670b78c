// The output generator and segment parts behind the STM8 model's output interfaces.
#include "compiler_core/stm8/model/TaOgOutput.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/BeSourceMappedText.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"

std::string TaOgOutput::ModuleLabelName(const std::string& name) { return ModuleLabel(name)->Name(); }
OgAsmLabelConcrete* TaOgOutput::ModuleLabel(const std::string& name) { return output_.ExternLabel(name, false); }
std::string TaOgOutput::SymbolLabelName(const PaSymbol& symbol) { return output_.LabelForSymbol(symbol)->Name(); }

OgAsmLabelConcrete* TaOgOutput::NewLocalLabel(const std::string& prefix) { return output_.NewLocalLabel(prefix, true); }

// Code generation runs before the function has a segment part: the output generator then
// sizes the text on its own, in the default mode.
uint32_t TaOgOutput::InlineAsmTextSize(const std::string& text) {
  if (measuring_) return measuring_->TextSize("\t" + text);
  uint32_t size = 0;
  return *output_.InlineAssemblerSizeOf(&size, text, 0);
}

uint32_t TaOgOutput::InlineAsmSourceSize(const BeSourceMappedText& source) { return InlineAsmTextSize(source.Text()); }

// Lines are indented: a name in the first column would be a label.
void TaSegmentPartSink::EmitLine(const std::string& text, uint32_t bytes) { part_.AddText("\t" + text, bytes); }
void TaSegmentPartSink::SetMode(int32_t mode) { part_.SetMode(mode); }
void TaSegmentPartSink::DefineLabel(OgAsmLabelConcrete& label) { part_.DefineLabel(label, 0); }

namespace {

// The text already carries the positions of its characters in the C source.
class PositionsAsRecorded final : public BeSourceMapper {
public:
  DiSourcePosition PositionOf(const DiSourceRange& range) const override { return range.Start(); }
};

}  // namespace

void TaSegmentPartSink::EmitInlineAsm(const BeSourceMappedText& source) {
  static const PositionsAsRecorded mapper;
  part_.AddInlineAssembler(source, &mapper);
}
