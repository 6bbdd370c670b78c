// The STM8 switch generators as the rest of the back end sees them: the registration of the
// six prototypes, the generator chosen for each switch node, the judge of a function's goal,
// and the description a table switch hands to the low-level graph with its switch node.
#pragma once

#include "compiler_core/lowlevel/EbkSwitchInfo.h"
#include "compiler_core/stm8/switch/TtSwitchJudge.h"

#include <cstdint>
#include <memory>

class BeCvm;
class BeSegment;
class EbkLabel;
class EbkSwitchNode;
class TaTargetSettings;

namespace TaSwitch {

// The prototypes in the strategy's order: compare chain 8/16, compare chain 32, subtract
// chain, 8-bit and 16-bit value-lookup tables, index table.
void RegisterGenerators();

// The generator of the switch node: chosen the first time, with the function's settings,
// and the same one afterwards.
TtSwitchGenerator& Get(const BeCvm& node, const TaTargetSettings* settings);
// The choices are the current function's: its nodes go when it is done; the generators stay
// for the tables written at the module's end.
void ForgetFunction();
const TtSwitchJudge& Judge(const TaTargetSettings& settings);
// Where the generator's code reads the switch value: A, X or ?l0 by its kind and width.
uint32_t SelectorRegister(const TtSwitchGenerator& generator);

// The segment switch tables are written in, given by the module's back end.
void SetTableSegment(const BeSegment* segment);

// A table switch as the low-level graph keeps it: the generator that writes the table after
// the code, and the table's label.
class Info final : public EbkSwitchInfo {
public:
  // The generator lives for the run.
  Info(TtSwitchGenerator& generator, EbkLabel* tableLabel) : generator_(&generator), tableLabel_(tableLabel) {}
  TtSwitchGenerator& Generator() const { return *generator_; }
  EbkLabel* TableLabel() const { return tableLabel_; }
  // The table is written apart from the code, in the table segment.
  bool KeptApart() const { return true; }
  const BeSegment& TableSegment() const;
  // The description of the switch node's table, by the number its placement carries.
  static const Info& Of(const EbkSwitchNode& node);

private:
  TtSwitchGenerator* generator_;
  EbkLabel* tableLabel_;
};

// Emits the switch node of a table switch whose code was just emitted, with `dataBytes` of table.
void EmitTable(TtSwitchGenerator& generator, EbkLabel* tableLabel, uint32_t dataBytes);

}  // namespace TaSwitch
