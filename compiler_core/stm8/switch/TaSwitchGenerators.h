// What the six STM8 switch generators share: the base that forwards code and data to the
// generator's own routines, the check of the analyzer and width before either, the branches
// and jumps of the current function, and the prototype of each generator.
#pragma once

#include "compiler_core/stm8/switch/TtSwitchGenerator.h"

#include <cstdint>
#include <memory>

class EbkLabel;
class TaLineSink;
class TaOp;

namespace TaSwitch {
namespace Generators {

class GeneratorBase : public TtSwitchGenerator {
public:
  using TtSwitchGenerator::TtSwitchGenerator;
  void GenerateCode() final { DoGenerateCode(); }
  void GenerateData(TaLineSink& sink) final { DoGenerateData(sink); }
  // The bytes of the code, and of the table.
  virtual uint32_t DoGenerateCode() = 0;
  virtual uint32_t DoGenerateData(TaLineSink& sink);

protected:
  // The analyzer of a switch of one of the accepted widths; otherwise the run stops with a
  // text that names the generator and the operation.
  const TtSwitchAnalyzer& Checked(const char* generator, const char* operation, uint32_t bits,
                                  uint32_t otherBits = 0) const;
};

// The clone of a generator class on an analyzer.
template <class Generator>
class Cloning : public GeneratorBase {
public:
  using GeneratorBase::GeneratorBase;
  std::unique_ptr<TtSwitchGenerator> Clone(std::unique_ptr<TtSwitchAnalyzer> analyzer,
                                           TtSwitchCookie*) const final {
    return std::make_unique<Generator>(std::move(analyzer));
  }
};

// The facts of the current function the generators read.
bool IsHugeFunction();
// A target label as the current function reaches it: 16 bits, 24 in a huge function.
TaOp Target(EbkLabel* label);
// JRcc, JRccF in a huge function; JP, JPF in a huge function.
void Branch(int32_t condition, EbkLabel* label);
void Jump(EbkLabel* label);
// The label of a new table, with a symbol of its own.
EbkLabel* NewTableLabel();

const TtSwitchGenerator& IfSwitch8_16();
const TtSwitchGenerator& IfSwitch32();
const TtSwitchGenerator& SubSwitch8_16();
const TtSwitchGenerator& TableSwitch8VLT();
const TtSwitchGenerator& TableSwitch16VLT();
const TtSwitchGenerator& IndexSwitch16();

}  // namespace Generators
}  // namespace TaSwitch
