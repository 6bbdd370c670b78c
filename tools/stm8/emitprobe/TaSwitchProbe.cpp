// The switch mode of emitprobe.
#include "tools/stm8/emitprobe/TaSwitchProbe.h"

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <deque>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The switch's code: its instructions with their sizes, the labels placed between them (named
// N0, N1, ...) and its switch node, as lines once the code is complete.
class Listing final : public EbkTransceiver {
public:
  explicit Listing(OgOutput& output) : output_(output) {}
  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override {
    // The listing takes ownership of the instruction, which must be a TaInstr for the cast to
    // hold.
    entries_.emplace_back(std::unique_ptr<TaInstr>(static_cast<TaInstr*>(instruction)), std::string());
    return nullptr;
  }
  EbkLabelNode* EmitLabel(EbkLabel* label) override {
    // The number is the count of labels held so far. A switch's table label is counted too, so
    // after two labels and a table the next one is N3.
    label->EnsureSymbol("N" + std::to_string(labels_.size()), output_);
    labels_.emplace_back(label);
    entries_.emplace_back(nullptr, label->Symbol()->Name() + ":");
    return nullptr;
  }
  EbkSwitchNode* EmitSwitch(const EbkSwitchDescription&, const EbkSwitchPlacement& placement,
                            EbkLabel* tableLabel) override {
    // The table label is kept alive with the others but gets no line; the entry shows just the
    // size of the placement.
    labels_.emplace_back(tableLabel);
    entries_.emplace_back(nullptr, "table of " + std::to_string(placement.size) + " bytes");
    return nullptr;
  }
  std::string Text() const {
    std::string text;
    // An entry holds either an instruction or a finished line. Instructions are turned into text
    // here, not on arrival, so their spans are those of the complete code.
    for (const auto& [instruction, line] : entries_)
      text += instruction ? "  " + std::to_string(instruction->ShortestSpan()) + ", " + instruction->Text() + "\n"
                          : line + "\n";
    return text;
  }

private:
  OgOutput& output_;
  std::vector<std::pair<std::unique_ptr<TaInstr>, std::string>> entries_;
  std::vector<std::unique_ptr<EbkLabel>> labels_;
};

uint16_t TypeOf(uint32_t bits, bool isSigned) {
  switch (bits) {
    case 8: return isSigned ? TcType::kChar : TcType::kUnsignedChar;
    case 16: return isSigned ? TcType::kShort : TcType::kUnsignedShort;
    case 32: return isSigned ? TcType::kLong : TcType::kUnsignedLong;
    // Any other width, 24 for example, ends the probe with status 2 before any global state is
    // touched.
    default: return TcType::kNone;
  }
}

}  // namespace

int TaProbeSwitch(uint32_t bits, bool isSigned, const std::vector<uint64_t>& values, int32_t goal, OgOutput& output,
                  std::ostream& out) {
  const uint16_t type = TypeOf(bits, isSigned);
  if (type == TcType::kNone) return 2;
  // The registry outlives the call, so the generators are registered just once, however many
  // switches are probed.
  if (TtSwitchRegistry::Instance().Prototypes().empty()) TaSwitch::RegisterGenerators();
  const BeSegment tableSegment(".near_func.text", 1, 2, 0, 0);
  // The segment is a local of this function, hence the reset to null before returning.
  TaSwitch::SetTableSegment(&tableSegment);
  // A deque keeps its elements in place as it grows. The cases hold pointers to these labels,
  // which a growing vector would leave dangling.
  std::deque<EbkLabel> labels;
  EbkLabel fallback(0);
  fallback.EnsureSymbol("default", output);
  std::vector<TtSwitchAnalyzer::Case> cases;
  for (uint64_t value : values) {
    EbkLabel& label = labels.emplace_back(0);
    // The value is printed as unsigned decimal, so case 10 goes to L10.
    label.EnsureSymbol("L" + std::to_string(value), output);
    cases.push_back({value, &label});
  }
  auto analyzer = std::make_unique<TtSwitchAnalyzer>(cases, &fallback, type, bits);
  // The candidates are listed first because the choice below takes the analyzer over; afterwards
  // it is reached through the chosen generator.
  for (const TtSwitchCandidate& candidate : TtSwitchCandidates(*analyzer))
    out << "kind " << candidate.generator->Kind() << (candidate.isSigned ? " signed" : " unsigned") << ": code "
        << candidate.code << ", data " << candidate.data << ", cycles " << candidate.fewest << "/" << candidate.typical
        << "/" << candidate.most << "\n";
  TaFunctionTraits traits;
  traits.goal = goal;
  const TaTargetSettings settings(nullptr, nullptr, traits);
  std::unique_ptr<TtSwitchGenerator> chosen = TtChooseSwitchGenerator(std::move(analyzer), TaSwitch::Judge(settings));
  out << "chosen: kind " << chosen->Kind() << (chosen->Analyzer()->IsSigned() ? " signed" : " unsigned") << "\n";
  Listing listing(output);
  {
    // The listing receives what the generator emits while this scope lasts, and the text is read
    // after it has closed.
    const TaTransceiver::Scope scope(&listing);
    chosen->GenerateCode();
  }
  out << listing.Text();
  // Data is asked for from kind 4 upwards; for lower kinds the output ends with the code.
  if (chosen->Kind() >= 4) {
    TaTextSink table;
    chosen->GenerateData(table);
    out << table.Text();
  }
  TaSwitch::SetTableSegment(nullptr);
  return 0;
}
