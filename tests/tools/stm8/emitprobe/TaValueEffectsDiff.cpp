// The differential run of the model's value effects against the simulator core. Pointers
// and index registers are kept inside RAM above the virtual registers, so that a memory
// access never aliases a register the model tracks by name; a case that still reaches past
// RAM (the EEPROM and far operands of the corpus) is counted as skipped.
#include "tests/tools/stm8/emitprobe/TaValueEffectsDiff.h"

#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"
#include "tools/stm8/emitprobe/TaCorpus.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <random>
#include <sstream>

namespace {

// Builds the straight-line forms of the corpus once, then for each case picks one, makes a random
// machine state, applies the model's effects to a copy and runs the same text on the core from the
// same start. Draw does the model's half and Case adds the core run and Compare; TaDiffCaseDraw
// uses Draw alone. Both routes take from the generator in the same order, so one seed gives both
// the same cases.
constexpr uint32_t kRamEnd = 0x1800;
constexpr uint32_t kFirstFree = 0x10;  // past the virtual registers ?b0 .. ?b15

// Flow leaves the probe's straight line; these are checked by the flow tests, not here.
bool LeavesTheLine(const TaInstr& instruction) {
  // An opcode not listed counts as straight-line, so a new branch, call or wait opcode must be
  // added here to stay out of the comparison.
  switch (instruction.GetOpcode()) {
    case kBtjf: case kBtjff: case kBtjt: case kBtjtf: case kCall: case kCallf: case kCallr: case kHalt:
    case kIret: case kJp: case kJpf: case kJrcc: case kJrccFar: case kRet: case kRetf: case kTrap: case kWfe:
    case kWfi:
      return true;
    default:
      return false;
  }
}

class DiffRun {
public:
  DiffRun() {
    InstallMessageGroups();
    RegisterAsMessages();
    output_.BeginModule(nullptr);
    TaOutput::Connect(&model_);
    for (auto& instruction : TaCorpus(reader_)) {
      if (LeavesTheLine(*instruction)) continue;
      TaTextSink sink;
      instruction->GenerateAt(sink, instruction->LongestSpan());
      // Label operands are locations to the model, not numbers a test state can follow.
      const std::string text = sink.Text();
      // The search covers the whole text, so data+1 would go too; near and far stay and get their
      // numbers from TaDiffValues.
      if (text.find("data") != std::string::npos || text.find("table") != std::string::npos) continue;
      texts_.push_back(text);
      forms_.push_back(std::move(instruction));
    }
  }
  // The connection points at a member, so it is dropped before the members are destroyed.
  ~DiffRun() { TaOutput::Connect(nullptr); }

  const std::string& Text(size_t form) const { return texts_[form]; }

  // A random case the model knows whose memory stays in RAM, with the state the model leaves;
  // false for one it skips.
  bool Draw(std::mt19937& random, size_t& form, TaProbeMachine& start, TaTestState& after) {
    form = random() % forms_.size();
    // X and Y start in 0x10 to 0x3FF. SP starts in 0x500 to 0x16FF, so even the largest 8-bit
    // offset ends at 0x17FE, inside RAM.
    start.registers = {{"A", random() & 0xFF},
                       {"X", kFirstFree + random() % 0x3F0},
                       {"Y", kFirstFree + random() % 0x3F0},
                       {"SP", 0x0500 + random() % 0x1200},
                       {"CC", random() & 0xFF}};
    for (uint32_t address = 0; address < kRamEnd; ++address) start.memory[address] = uint8_t(random());
    // The other half keep random pointer bytes, which may lead past RAM and end as a skipped case.
    if (random() & 1) Pointers(random, start);

    TaTestState before;
    {
      TaTestContext context(before);
      for (const auto& [name, reg] : {std::pair{"A", TaReg::kA}, {"X", TaReg::kX}, {"Y", TaReg::kY},
                                      {"SP", TaReg::kSP}, {"CC", TaReg::kCC}})
        context.SetValue(reg, EctValueNumberRef::FromConstant(start.registers.at(name)));
      for (uint32_t b = 0; b < kFirstFree; ++b)
        context.SetValue(TaReg::kB0 + b, EctValueNumberRef::FromConstant(start.memory.at(b)));
    }
    // Starts where the virtual registers end, so the model knows each byte either by register name
    // or by address.
    for (uint32_t address = kFirstFree; address < kRamEnd; ++address) before.memory[address] = start.memory[address];

    bool known = false;
    after = ApplyTo(*forms_[form], before, &known);
    // A reach of exactly 0x1800 passes. The random numbers are used up even when the answer is
    // false, so a skipped draw still moves the sequence on.
    return known && after.reach <= kRamEnd;
  }

  void Case(std::mt19937& random, TaValueEffectsDiff& result, size_t maxReported) {
    size_t form = 0;
    TaProbeMachine start;
    TaTestState after;
    if (!Draw(random, form, start, after)) {
      ++result.skipped;
      return;
    }
    ++result.compared;
    const TaProbeOutcome core = TaProbeRun(texts_[form], start, TaDiffValues());
    std::vector<std::string> faults;
    // After a core error the outcome is not compared, so the error is the case's only fault.
    if (!core.error.empty()) faults.push_back(core.error);
    else Compare(after, core, faults);
    for (const std::string& fault : faults) {
      if (result.disagreements.size() >= maxReported) return;
      std::ostringstream line;
      line << texts_[form] << " from " << std::hex << "A=0x" << start.registers["A"] << " X=0x" << start.registers["X"]
           << " Y=0x" << start.registers["Y"] << " SP=0x" << start.registers["SP"] << " CC=0x" << start.registers["CC"]
           << " ?b0..3=" << int(start.memory[0]) << "," << int(start.memory[1]) << "," << int(start.memory[2]) << ","
           << int(start.memory[3]) << ": " << fault;
      result.disagreements.push_back(line.str());
    }
  }

private:
  // Pointers in ?w0, ?w1, ?e0 and at 0x40 that lead into RAM above the virtual registers.
  static void Pointers(std::mt19937& random, TaProbeMachine& start) {
    auto& m = start.memory;
    m[0] = uint8_t(1 + random() % 15);  // ?w0 = m0:m1, ?e0 = m1:m2:m3
    // This zero is the low byte of ?w0 and the high byte of ?e0, so ?e0 equals ?w1 and ?w0 is
    // 0x0100 to 0x0F00.
    m[1] = 0;
    m[2] = uint8_t(random() & 0x0F);  // ?w1 = m2:m3
    // With a zero high byte the low one gets bit 4 set: 0x05 becomes 0x15, past ?b15.
    m[3] = uint8_t(random() | (m[2] ? 0 : kFirstFree));
    m[0x40] = uint8_t(1 + random() % 15);
  }

  static void Compare(TaTestState& after, const TaProbeOutcome& core, std::vector<std::string>& faults) {
    TaTestContext model(after);
    for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) {
      const EctValueNumberRef value = model.GetValue(reg);
      // A register the model holds no constant for makes no claim, so whatever the core leaves
      // there passes.
      if (!value.IsConstant()) continue;
      const uint64_t claimed = value.GetValue64(64, false), held = core.Value(reg);
      if (claimed == held) continue;
      std::ostringstream fault;
      fault << TaReg(reg).Name() << " model 0x" << std::hex << claimed << " core 0x" << held;
      faults.push_back(fault.str());
    }
    if (after.memoryUnknown) return;
    for (uint32_t address = kFirstFree; address < kRamEnd; ++address) {
      const auto found = after.memory.find(address);
      // A missing address counts as 0; Draw gave the model a byte for each one in this range.
      const uint32_t claimed = found == after.memory.end() ? 0 : found->second, held = core.Byte(address);
      if (claimed == held) continue;
      std::ostringstream fault;
      fault << "mem 0x" << std::hex << address << " model 0x" << claimed << " core 0x" << held;
      faults.push_back(fault.str());
    }
  }

  // Declared in the order of need: settings_ takes the four ClAny, output_ takes settings_, model_
  // and reader_ take output_.
  ClAny hook_, kobin_, elf_, both_;
  OgSettingsConcrete settings_{hook_, kobin_, elf_, both_};
  OgOutputConcrete output_{settings_, OgCompilerObjectWriters()};
  TaOgOutput model_{output_, nullptr};
  TaLineReader reader_{output_};
  std::vector<std::unique_ptr<TaInstr>> forms_;
  std::vector<std::string> texts_;
};

}  // namespace

const std::map<std::string, int64_t>& TaDiffValues() {
  static const std::map<std::string, int64_t> values = {
      {"near", 0x8040}, {"far", 0x8040}, {"data", 0x1234}, {"table", 0x12345}};
  return values;
}

// Lives across batches, so two calls of Next(10) give the same cases as one Next(20).
struct TaDiffCaseDraw::Run {
  explicit Run(uint32_t seed) : random(seed) {}
  DiffRun run;
  std::mt19937 random;
};

TaDiffCaseDraw::TaDiffCaseDraw(uint32_t seed) : run_(std::make_unique<Run>(seed)) {}
// Defined here because unique_ptr must see the whole of Run to delete it.
TaDiffCaseDraw::~TaDiffCaseDraw() = default;

std::vector<TaDiffCase> TaDiffCaseDraw::Next(size_t cases) {
  std::vector<TaDiffCase> drawn;
  while (drawn.size() < cases) {
    TaDiffCase next;
    size_t form = 0;
    TaTestState after;
    // A skipped draw is not counted here, while in Case it uses up one of the run's cases.
    if (!run_->run.Draw(run_->random, form, next.start, after)) continue;
    next.text = run_->run.Text(form);
    drawn.push_back(std::move(next));
  }
  return drawn;
}

std::vector<TaDiffCase> TaDrawDiffCases(uint32_t seed, size_t cases) { return TaDiffCaseDraw(seed).Next(cases); }

TaValueEffectsDiff TaRunValueEffectsDiff(uint32_t seed, uint64_t cases, size_t maxReported) {
  TaValueEffectsDiff result;
  DiffRun run;
  std::mt19937 random(seed);
  for (uint64_t n = 0; n < cases; ++n) run.Case(random, result, maxReported);
  return result;
}
