// Lines kept as text.
#include "tools/stm8/emitprobe/TaTextSink.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLabel.h"

void TaTextSink::EmitLine(const std::string& text, uint32_t bytes) {
  text_ += "\t" + text + "\n";
  bytes_ += bytes;
}

void TaTextSink::DefineLabel(OgAsmLabelConcrete& label) { Label(label.OutputName()); }

void TaTextSink::EmitInlineAsm(const CgCvm&) { FatalGeneralError("TaTextSink::EmitInlineAsm: not built yet"); }
