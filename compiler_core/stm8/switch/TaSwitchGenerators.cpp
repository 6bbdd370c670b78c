// The shared part of the STM8 switch generators and their registration with the strategy.
#include "compiler_core/stm8/switch/TaSwitchGenerators.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace TaSwitch {
namespace Generators {

// Default for generators without a table, such as the three chains, which do not override it.
// Asking one of them for table data stops the run.
uint32_t GeneratorBase::DoGenerateData(TaLineSink&) {
  FatalGeneralError("TaSwitch::`anonymous-namespace'::GeneratorBase::DoGenerateData: unexpected call");
}

// Returns the analyzer only if there is one and its width is bits or otherBits; anything else
// stops the run with the generator and operation in the message. An otherBits of 0 means that a
// single width is allowed, as in the 32-bit chain.
const TtSwitchAnalyzer& GeneratorBase::Checked(const char* generator, const char* operation, uint32_t bits,
                                               uint32_t otherBits) const {
  const std::string where = std::string("TaSwitch::`anonymous-namespace'::") + generator + "::" + operation;
  const TtSwitchAnalyzer* analyzer = Analyzer();
  if (!analyzer) FatalGeneralError((where + ": no analyzer").c_str());
  if (analyzer->Width() != bits && (otherBits == 0 || analyzer->Width() != otherBits))
    FatalGeneralError((where + ": bad size").c_str());
  return *analyzer;
}

// Without a current settings object the function counts as not huge, so the 16-bit forms are used.
bool IsHugeFunction() {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return settings && settings->Traits().huge;
}

// The label operand is 24 bits wide in a huge function and 16 otherwise. Branch and Jump pick
// their instruction by the same test, so operand and instruction agree.
TaOp Target(EbkLabel* label) {
  return TaOp::MakeInd(0, TaOp::LabelImm(IsHugeFunction() ? 24 : 16, label, 0), false);
}

// Huge functions take the far form JRccF with the 24-bit target, all others JRcc. Generators
// should branch through here and Jump so that they need not know the function's kind.
void Branch(int32_t condition, EbkLabel* label) {
  IsHugeFunction() ? TaInstrFactory::JRccF(condition, Target(label)) : TaInstrFactory::JRcc(condition, Target(label));
}

void Jump(EbkLabel* label) {
  IsHugeFunction() ? TaInstrFactory::JPF(Target(label)) : TaInstrFactory::JP(Target(label));
}

// Every table has a symbol of its own, so that two tables of a module never share one.
EbkLabel* NewTableLabel() {
  auto* label = new EbkLabel(0);
  label->SetSymbol(TaOutput::Current().NewLocalLabel("switch_table"));
  return label;
}

}  // namespace Generators

void RegisterGenerators() {
  using namespace Generators;
  // The registry is given references to function-local statics, which are built by these calls and
  // live until the process exits.
  for (const TtSwitchGenerator* prototype :
       {&IfSwitch8_16(), &IfSwitch32(), &SubSwitch8_16(), &TableSwitch8VLT(), &TableSwitch16VLT(), &IndexSwitch16()})
    TtSwitchRegistry::Instance().Register(*prototype);
}

}  // namespace TaSwitch
