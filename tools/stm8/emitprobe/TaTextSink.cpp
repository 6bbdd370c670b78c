// Lines kept as text.
#include "tools/stm8/emitprobe/TaTextSink.h"

#include "compiler_core/output/generator/BeSourceMappedText.h"
#include "compiler_core/output/generator/OgAsmLabel.h"

void TaTextSink::EmitLine(const std::string& text, uint32_t bytes) {
  text_ += "\t" + text + "\n";
  bytes_ += bytes;
}

void TaTextSink::DefineLabel(OgAsmLabelConcrete& label) { Label(label.OutputName()); }

// The user's block is the user's assembler text: it goes out as written.
void TaTextSink::EmitInlineAsm(const BeSourceMappedText& source) { text_ += source.Text() + "\n"; }
