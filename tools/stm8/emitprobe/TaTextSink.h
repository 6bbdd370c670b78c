// A line sink that keeps the lines as one assembler text, labels in the first column and
// instructions indented, for the probe to assemble.
#pragma once

#include "compiler_core/stm8/model/TaOutput.h"

#include <string>

class TaTextSink final : public TaLineSink {
public:
  void EmitLine(const std::string& text, uint32_t bytes) override;
  // The data after a library call is assembled as it is in any mode.
  void SetMode(int32_t) override {}
  void DefineLabel(OgAsmLabelConcrete& label) override;
  void EmitInlineAsm(const BeSourceMappedText& source) override;
  void Label(const std::string& name) { text_ += name + ":\n"; }

  const std::string& Text() const { return text_; }
  uint32_t Bytes() const { return bytes_; }

private:
  std::string text_;
  uint32_t bytes_ = 0;
};
