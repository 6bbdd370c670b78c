// Lines laid out for a probe run from 0x8000: the probe's assembler leaves references to
// labels of its text to a linker, so every label becomes a constant of its address, and a
// relative branch (which it cannot take to a constant) is written as its bytes.
#pragma once

#include "compiler_core/stm8/model/TaOutput.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TaProbeLayout final : public TaLineSink {
public:
  static constexpr int64_t kStart = 0x8000;

  void EmitLine(const std::string& text, uint32_t bytes) override;
  void SetMode(int32_t) override {}
  void DefineLabel(OgAsmLabelConcrete& label) override;
  // Inline assembly has no size here: a line the assembler refuses stands for it.
  void EmitInlineAsm(const BeSourceMappedText&) override { EmitLine("inline assembly", 0); }
  void Label(const std::string& name) { addresses_[name] = address_; }

  // The text for TaProbeProgram with Addresses() as its constants. A branch that cannot reach
  // its label is a line the assembler refuses.
  std::string Text() const;
  const std::map<std::string, int64_t>& Addresses() const { return addresses_; }

private:
  std::vector<std::pair<std::string, int64_t>> lines_;
  std::map<std::string, int64_t> addresses_;
  int64_t address_ = kStart;
};
