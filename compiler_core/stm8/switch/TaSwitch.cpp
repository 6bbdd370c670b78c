// The generator of each switch node, the judges of the two goals, and the switch nodes of
// table switches with the descriptions the table writer finds them by.
#include "compiler_core/stm8/switch/TaSwitch.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/lowlevel/EbkTransceiver.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <map>
#include <vector>

namespace TaSwitch {
namespace {

// The map holds plain pointers to objects owned by the generators vector. Because both vectors
// store unique_ptr, their growth moves only the pointers, and references to a generator or an Info
// stay valid.
struct Choices {
  // Looked up only, never walked: a node's address stands for it while its function lives.
  std::map<const BeCvm*, TtSwitchGenerator*> byNode;
  // Every generator made in the run, in creation order; the module's tables need them.
  std::vector<std::unique_ptr<TtSwitchGenerator>> generators;
  // The descriptions of the emitted tables; a table's placement carries its index + 1.
  std::vector<std::unique_ptr<Info>> infos;
  // Null until SetTableSegment is called; Info::TableSegment stops the run if it is still null.
  const BeSegment* tableSegment = nullptr;
};

// Allocated once and never deleted, so no destructor runs at exit while something still refers to
// a generator or description.
Choices& State() {
  static Choices* state = new Choices;
  return *state;
}

}  // namespace

// Goal 2 selects the speed judge and every other goal the size judge. Both are statics, so the
// returned reference stays valid.
const TtSwitchJudge& Judge(const TaTargetSettings& settings) {
  static const TtSwitchJudge speed(2);
  static const TtSwitchJudge size(0);
  return settings.Goal() == 2 ? speed : size;
}

// A null settings pointer is accepted only for a node that already has its generator. The first
// call needs the settings, because their goal decides the choice, and a node that has a switch
// table, which is read without a check.
TtSwitchGenerator& Get(const BeCvm& node, const TaTargetSettings* settings) {
  Choices& state = State();
  if (auto found = state.byNode.find(&node); found != state.byNode.end()) return *found->second;
  if (!settings) FatalGeneralError("TaSwitch::Get: supply taInfo the first time for each cvm.");
  const BeSwitchTable* table = node.SwitchTable();
  auto analyzer = std::make_unique<TtSwitchAnalyzer>(TtSwitchAnalyzer::OfTable(*table, node.Parst()));
  state.generators.push_back(TtChooseSwitchGenerator(std::move(analyzer), Judge(*settings)));
  return *(state.byNode[&node] = state.generators.back().get());
}

// Must run between functions: a later node could be allocated at the address of a deleted one, and
// Get would then return the old node's generator. Only the map is cleared, not the generators.
void ForgetFunction() { State().byNode.clear(); }

// Kinds 2, 4, 5 and 6 have a fixed register. For the others, such as the chains of kinds 1 and 3,
// the width decides: 8 bits are read in A, anything else in X, and X is also the answer when there
// is no analyzer.
uint32_t SelectorRegister(const TtSwitchGenerator& generator) {
  switch (generator.Kind()) {
    case 2: return TaReg::kL0;
    case 4: return TaReg::kA;
    case 5:
    case 6: return TaReg::kX;
    default: return generator.Analyzer() && generator.Analyzer()->Width() == 8 ? TaReg::kA : TaReg::kX;
  }
}

void SetTableSegment(const BeSegment* segment) { State().tableSegment = segment; }

const BeSegment& Info::TableSegment() const {
  const BeSegment* segment = State().tableSegment;
  if (!segment) FatalGeneralError("TaSwitch::Info::TableSegment: the module's back end gave no segment");
  return *segment;
}

// The table's kind field holds the description's number, counted from 1 so that 0 can mean none.
// The third table emitted carries 3 and is found at infos[2].
const Info& Info::Of(const EbkSwitchNode& node) {
  const std::vector<std::unique_ptr<Info>>& infos = State().infos;
  const uint32_t number = node.Table() ? node.Table()->Kind() : 0;
  if (number == 0 || number > infos.size()) FatalGeneralError("TaSwitch::Info::Of: not an STM8 switch table");
  return *infos[number - 1];
}

// The description is stored first because its number is the size of the list after the push. The
// generator must have an analyzer, and the table segment must already be set, since the placement
// asks for it.
void EmitTable(TtSwitchGenerator& generator, EbkLabel* tableLabel, uint32_t dataBytes) {
  Choices& state = State();
  state.infos.push_back(std::make_unique<Info>(generator, tableLabel));
  const Info& info = *state.infos.back();
  const TtSwitchAnalyzer& analyzer = *generator.Analyzer();
  EbkSwitchDescription description;
  const SsAbstractType& type = *TcType::ToSsType(analyzer.TypeCode());
  for (const TtSwitchAnalyzer::Case& entry : analyzer.Cases())
    description.cases.push_back({entry.label, SsValue::FromU64(type, entry.value)});
  description.defaultLabel = analyzer.DefaultLabel();
  EbkSwitchPlacement placement;
  placement.kind = uint32_t(state.infos.size());
  placement.outside = info.KeptApart();
  placement.size = dataBytes;
  placement.segment = &info.TableSegment();
  tableLabel->MarkJumpTable();
  EbkTransceiver* sink = TaTransceiver::Current();
  if (!sink) FatalGeneralError("TaSwitch::EmitTable: no code sink");
  sink->EmitSwitch(description, placement, tableLabel);
}

}  // namespace TaSwitch
