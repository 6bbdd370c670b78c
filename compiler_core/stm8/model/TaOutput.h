// What the STM8 instructions and operands need of the output generator, and the sink their
// lines go to. The back end connects the output of the module it generates; fixtures and
// tools connect their own.
#pragma once

#include <cstdint>
#include <string>

class BeSourceMappedText;
class OgAsmLabelConcrete;
class PaSymbol;

class TaOutput {
public:
  virtual ~TaOutput() = default;
  // The name of the module's label for a virtual register's bytes.
  virtual std::string ModuleLabelName(const std::string& name) = 0;
  // The module's label of that name, made when the module has none.
  virtual OgAsmLabelConcrete* ModuleLabel(const std::string& name) = 0;
  // A new local label made from the prefix.
  virtual OgAsmLabelConcrete* NewLocalLabel(const std::string& prefix) = 0;
  // The name the module's label of a data object or a function has.
  virtual std::string SymbolLabelName(const PaSymbol& symbol) = 0;
  // The bytes an inline-assembly text, or a user's statement text that remembers its source
  // positions, assembles to.
  virtual uint32_t InlineAsmTextSize(const std::string& text) = 0;
  virtual uint32_t InlineAsmSourceSize(const BeSourceMappedText& source) = 0;

  // The output of the run; null when none is connected.
  static TaOutput* Connected();
  // Fatal when none is connected.
  static TaOutput& Current();
  static void Connect(TaOutput* output);
};

// Where an instruction writes its lines: the segment part being written, or a sink that
// measures or assembles them.
class TaLineSink {
public:
  virtual ~TaLineSink() = default;
  // One instruction or data line and the bytes it must assemble to.
  virtual void EmitLine(const std::string& text, uint32_t bytes) = 0;
  // 9 before inline data, 1 after it.
  virtual void SetMode(int32_t mode) = 0;
  // The label is defined at the current position.
  virtual void DefineLabel(OgAsmLabelConcrete& label) = 0;
  // The inline-assembly block of a user's statement: its labels are the statement's own and
  // its faults are reported at the C source.
  virtual void EmitInlineAsm(const BeSourceMappedText& source) = 0;
};
