// What every instruction form tells the tracker it reads and changes, against the simulator
// core: run from random machines, an instruction changes no register, flag or virtual byte
// outside its defined set and no memory unless it says it writes memory; run again with every
// register, flag and virtual byte outside its used set (and all memory, unless it says it reads
// memory) replaced, it leaves the same defined values and writes the same bytes. A conditional
// branch must read every flag its condition tests. The dead-code and redundant-code rounds
// remove and keep code on these answers.
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/emit/TaRecordingTransceiver.h"
#include "tools/stm8/emitprobe/TaCorpus.h"
#include "tools/stm8/emitprobe/TaLineReader.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <tuple>

namespace {

constexpr uint32_t kRamEnd = 0x1800;
constexpr uint32_t kFirstFree = 0x10;  // past the virtual registers ?b0 .. ?b15

// The leaves a machine state holds by name: A to YH, SP, the seven flags, ?b0 to ?b15.
std::vector<uint32_t> Leaves() {
  std::vector<uint32_t> leaves;
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) leaves.push_back(reg);
  return leaves;
}

SmallBitSet LeafSet(const SmallBitSet& set) {
  SmallBitSet leaves(TaReg::kCount);
  leaves.UnionWith(set);
  TaReg::ReduceToLeaves(leaves);
  return leaves;
}

// A form leaves the straight line when it can jump somewhere other than the next line.
bool LeavesTheLine(const TaInstr& instruction) {
  switch (instruction.GetOpcode()) {
    case kCall:
    case kCallf:
    case kCallr:
    case kHalt:
    case kIret:
    case kJp:
    case kJpf:
    case kRet:
    case kRetf:
    case kTrap:
    case kWfe:
    case kWfi: return true;
    default: return false;
  }
}
bool IsBitBranch(const TaInstr& instruction) {
  return instruction.GetOpcode() >= kBtjf && instruction.GetOpcode() <= kBtjtf;
}
// A conditional branch skips one line that writes ?b15 and no flag, so that the way it went
// shows in ?b15: the flags its condition reads must be in its used set.
bool IsConditionalBranch(const TaInstr& instruction) {
  return instruction.GetOpcode() == kJrcc || instruction.GetOpcode() == kJrccFar;
}

// Accesses to virtual registers at another width than their own, beyond the corpus's word
// forms at ?b0 and byte forms at ?w0: at an odd address, inside ?e0 and ?l0, and a word at ?b15
// that runs on into RAM.
std::vector<std::unique_ptr<TaInstr>> MixedWidthForms() {
  const auto v = [](uint32_t reg) { return TaOp::MakeVirtualRegister(reg); };
  const TaOp x = TaOp::MakeRealRegister(TaReg::kX), a = TaOp::MakeRealRegister(TaReg::kA);
  const uint32_t b1 = TaReg::kB0 + 1, b15 = TaReg::kB15, e0 = TaReg::kE0, l0 = TaReg::kL0, l1 = TaReg::kL0 + 1;
  std::vector<std::unique_ptr<TaInstr>> forms;
  for (auto [opcode, first, second] :
       std::initializer_list<std::tuple<int32_t, TaOp, TaOp>>{{kLdw, x, v(b15)},
                                                              {kLdw, v(b15), x},
                                                              {kCpw, x, v(b1)},
                                                              {kLdw, x, v(e0)},
                                                              {kLdw, v(l0), x},
                                                              {kLd, a, v(l1)},
                                                              {kLd, v(e0), a},
                                                              {kInc, v(l0), {}},
                                                              {kBset, v(l1), TaOp::MakeImm(8, 3)}}) {
    EXPECT_GT(TaInstr::SizeOf(opcode, first, second), 0u) << TaInstr::Mnemonic(opcode);
    forms.emplace_back(TaInstr::Create(opcode, first, second));
  }
  return forms;
}

// What a form may leave as it was although it says it changes it: the registers the code
// that asked for it gave up, and the free stack at and below SP, which an interrupt may
// overwrite at any time.
struct Given {
  SmallBitSet registers{TaReg::kCount};
  bool freeStack = false;
};

class TaInstrUseDefRunTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    InstallMessageGroups();
    RegisterAsMessages();
  }
  TaInstrUseDefRunTest() {
    output_.BeginModule(nullptr);
    TaOutput::Connect(&model_);
  }
  ~TaInstrUseDefRunTest() override { TaOutput::Connect(nullptr); }

  // Registers and memory at random, with every pointer the forms read (?w0, ?w1, ?e0, the
  // words at 0x40 and 0x4000) and every index leading into RAM above the virtual registers.
  static TaProbeMachine Draw(std::mt19937& random) {
    TaProbeMachine start;
    start.registers = {{"A", random() & 0xFF},
                       {"X", kFirstFree + random() % 0x3F0},
                       {"Y", kFirstFree + random() % 0x3F0},
                       {"SP", 0x0500 + random() % 0x1200},
                       {"CC", random() & 0xFF}};
    for (uint32_t address = 0; address < kRamEnd; ++address) start.memory[address] = uint8_t(random());
    auto& m = start.memory;
    m[0] = uint8_t(1 + random() % 15);  // ?w0 = m0:m1, ?e0 = m1:m2:m3
    m[1] = 0;
    m[2] = uint8_t(random() & 0x0F);  // ?w1 = m2:m3
    m[3] = uint8_t(random() | (m[2] ? 0 : kFirstFree));
    Memory(random, start);
    return start;
  }
  // The memory above the virtual registers, with its two pointers into RAM.
  static void Memory(std::mt19937& random, TaProbeMachine& start) {
    auto& m = start.memory;
    for (uint32_t address = kFirstFree; address < kRamEnd; ++address) m[address] = uint8_t(random());
    m[0x40] = uint8_t(1 + random() % 15);
    m[0x4000] = 0;  // 0x0010-0x0013 as a word, 0x1000-0x13FF as three bytes
    m[0x4001] = uint8_t(0x10 + random() % 4);
    m[0x4002] = uint8_t(random());
  }

  static uint32_t Get(const TaProbeMachine& machine, uint32_t leaf) {
    static const uint32_t kFlagBits[] = {0, 1, 2, 3, 4, 5, 7};  // C Z N I0 H I1 V
    const auto reg = [&](const char* name) { return machine.registers.at(name); };
    switch (leaf) {
      case TaReg::kA: return reg("A");
      case TaReg::kXL: return reg("X") & 0xFF;
      case TaReg::kXH: return reg("X") >> 8;
      case TaReg::kYL: return reg("Y") & 0xFF;
      case TaReg::kYH: return reg("Y") >> 8;
      case TaReg::kSP: return reg("SP");
      default:
        if (leaf >= TaReg::kFlagC && leaf <= TaReg::kFlagV) return reg("CC") >> kFlagBits[leaf - TaReg::kFlagC] & 1;
        return machine.memory.at(leaf - TaReg::kB0);
    }
  }
  // A new value for the leaf, kept where the draw keeps it (indexes and SP inside RAM).
  static void Perturb(TaProbeMachine& machine, uint32_t leaf, std::mt19937& random) {
    static const uint32_t kFlagBits[] = {0, 1, 2, 3, 4, 5, 7};
    auto& regs = machine.registers;
    switch (leaf) {
      case TaReg::kA: regs["A"] = random() & 0xFF; return;
      case TaReg::kXL: regs["X"] = (regs["X"] & 0xFF00) | (kFirstFree + random() % 0xF0); return;
      case TaReg::kXH: regs["X"] = (regs["X"] & 0xFF) | (random() % 4) << 8; return;
      case TaReg::kYL: regs["Y"] = (regs["Y"] & 0xFF00) | (kFirstFree + random() % 0xF0); return;
      case TaReg::kYH: regs["Y"] = (regs["Y"] & 0xFF) | (random() % 4) << 8; return;
      case TaReg::kSP: regs["SP"] = 0x0500 + random() % 0x1200; return;
      default:
        if (leaf >= TaReg::kFlagC && leaf <= TaReg::kFlagV) {
          regs["CC"] ^= 1u << kFlagBits[leaf - TaReg::kFlagC];
          return;
        }
        machine.memory[leaf - TaReg::kB0] = uint8_t(random());
    }
  }

  // The faults of one form over `trials` random machines.
  std::vector<std::string> Faults(const TaInstr& form, const std::string& text, int trials, std::mt19937& random,
                                  const Given& given = {}) {
    const std::string skipped =
        IsConditionalBranch(form) ? "\n" + Text(*reader_.Read("MOV S:?b15,#0x5A").instruction) : "";
    const bool near = IsBitBranch(form) || IsConditionalBranch(form);
    const TaProbeProgram program(near ? text + skipped + "\nnear:" : text, {{"data", 0x1234}, {"table", 0x12345}});
    if (!program.Error().empty()) return {"does not assemble"};
    SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
    if (!form.UseDef(used, defined)) return {};  // no answer: the tracker assumes everything
    used = LeafSet(used);
    defined = LeafSet(defined);
    used.UnionWith(LeafSet(given.registers));
    if (!skipped.empty()) {
      // Where the branch is taken, ?b15 keeps what it held.
      used.Insert(TaReg::kB15);
      defined.Insert(TaReg::kB15);
    }
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) {
      if (std::find(faults.begin(), faults.end(), what) == faults.end()) faults.push_back(what);
    };
    for (int trial = 0; trial < trials; ++trial) {
      const TaProbeMachine start = Draw(random);
      const TaProbeOutcome first = program.Run(start);
      if (!first.error.empty()) return {first.error};
      for (uint32_t leaf : Leaves())
        if (!defined.Contains(leaf) && first.Value(leaf) != Get(start, leaf))
          fault("changes " + TaReg(leaf).Name() + ", outside its defined set");
      const uint32_t usedFrom = given.freeStack ? start.registers.at("SP") + 1 : kFirstFree;
      for (uint32_t at = usedFrom; at < kRamEnd; ++at)
        if (!form.WritesMemory() && first.ramAfter[at] != first.ramBefore[at])
          fault("writes memory, saying it does not");

      // Everything it says it does not read, replaced.
      TaProbeMachine other = start;
      std::vector<uint32_t> replaced;
      for (uint32_t leaf : Leaves())
        if (!used.Contains(leaf)) {
          Perturb(other, leaf, random);
          replaced.push_back(leaf);
        }
      if (!form.ReadsMemory()) Memory(random, other);
      const TaProbeOutcome second = program.Run(other);
      if (!second.error.empty()) return {second.error};
      if (Same(form, defined, first, second)) continue;
      // Name the inputs that matter, one at a time.
      bool named = false;
      for (uint32_t leaf : replaced) {
        TaProbeMachine one = start;
        Perturb(one, leaf, random);
        const TaProbeOutcome run = program.Run(one);
        if (run.error.empty() && !Same(form, defined, first, run)) {
          fault("reads " + TaReg(leaf).Name() + ", outside its used set");
          named = true;
        }
      }
      if (!named)
        fault(form.ReadsMemory() ? "depends on what it says it does not read" : "reads memory, saying it does not");
    }
    return faults;
  }

  static std::string Text(const TaInstr& instruction) {
    TaTextSink sink;
    instruction.GenerateAt(sink, instruction.LongestSpan());
    return sink.Text();
  }

  // Lines of text on one line, "; " between them and one space between fields.
  static std::string OneLine(const std::string& text) {
    std::istringstream lines(text);
    std::string joined, line;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string fields, word;
      while (words >> word) fields += (fields.empty() ? "" : " ") + word;
      if (!fields.empty()) joined += (joined.empty() ? "" : "; ") + fields;
    }
    return joined;
  }

  // The lines of the machine instructions a pseudo instruction stands for, pseudo instructions
  // expanded until none is left; false where a library routine is called (the probe runs none).
  static bool ExpandedText(const TaInstr& instruction, std::string& text) {
    TaRecordingTransceiver sink;
    if (TaPseudo::ExpandPseudo(instruction, sink, ~0u)) {
      for (size_t i = 0; i < sink.nodes.size(); ++i)
        if (!ExpandedText(sink.At(i), text)) return false;
      return true;
    }
    if (instruction.HasOpcode(kLibcall) || instruction.HasOpcode(kLibcallf)) return false;
    text += (text.empty() ? "" : "\n") + Text(instruction);
    return true;
  }

  // The defined leaves and the bytes either run wrote are equal.
  static bool Same(const TaInstr& form, const SmallBitSet& defined, const TaProbeOutcome& a, const TaProbeOutcome& b) {
    for (uint32_t leaf : defined)
      if (leaf <= TaReg::kB15 && a.Value(leaf) != b.Value(leaf)) return false;
    if (!form.WritesMemory()) return true;
    for (uint32_t at = kFirstFree; at < kRamEnd; ++at)
      if ((a.ramAfter[at] != a.ramBefore[at] || b.ramAfter[at] != b.ramBefore[at]) && a.ramAfter[at] != b.ramAfter[at])
        return false;
    return true;
  }

  ClAny hook_, kobin_, elf_, both_;
  OgSettingsConcrete settings_{hook_, kobin_, elf_, both_};
  OgOutputConcrete output_{settings_, OgCompilerObjectWriters()};
  TaOgOutput model_{output_, nullptr};
  TaLineReader reader_{output_};
};

TEST_F(TaInstrUseDefRunTest, EveryFormReadsAndChangesOnlyWhatItSays) {
  std::mt19937 random(115);
  size_t audited = 0;
  std::vector<std::unique_ptr<TaInstr>> forms = TaCorpus(reader_);
  for (std::unique_ptr<TaInstr>& form : MixedWidthForms()) forms.push_back(std::move(form));
  for (const std::unique_ptr<TaInstr>& form : forms) {
    if (LeavesTheLine(*form)) continue;
    TaTextSink sink;
    // A branch to the end of the text, over the skipped line of a conditional branch.
    form->GenerateAt(sink,
                     IsBitBranch(*form) || IsConditionalBranch(*form) ? form->ShortestSpan() : form->LongestSpan());
    const std::string text = sink.Text();
    ++audited;
    for (const std::string& fault : Faults(*form, text, 12, random)) ADD_FAILURE() << text << ": " << fault;
  }
  EXPECT_GT(audited, 600u);
}

// The pseudo instructions the tracker sees before they are expanded: what each says it reads
// and changes must hold for the machine code it stands for.
TEST_F(TaInstrUseDefRunTest, EveryPseudoInstructionReadsAndChangesOnlyWhatItsCodeDoes) {
  using F = TaInstrFactory;
  std::mt19937 random(135);
  const auto reg = [](uint32_t number) {
    return TaReg(number).IsVirtual() ? TaOp::MakeVirtualRegister(number) : TaOp::MakeRealRegister(number);
  };
  const std::vector<std::vector<uint32_t>> widths = {
      {TaReg::kA, TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH, TaReg::kB0, TaReg::kB0 + 5, TaReg::kB15},
      {TaReg::kX, TaReg::kY, TaReg::kW0, TaReg::kW0 + 3},
      {TaReg::kE0, TaReg::kE0 + 1},
      {TaReg::kL0, TaReg::kL0 + 1}};
  std::vector<std::unique_ptr<TaInstr>> forms;
  std::vector<Given> given;
  {
    TaTransceiver::Leaking leaking;
    const TaTransceiver::Scope scope(&leaking);
    for (const std::vector<uint32_t>& registers : widths)
      for (uint32_t d : registers)
        for (uint32_t s : registers) {
          if (d == s) continue;
          for (auto make : {&F::P_TFR, &F::P_TFR_SPEED, &F::P_TFRF, &F::P_TFRF_SPEED})
            forms.emplace_back(make(reg(d), reg(s)));
        }
    // Constants go to A, X, Y and the virtual registers but the 24-bit ones.
    for (const std::vector<uint32_t>& registers : widths)
      for (uint32_t d : registers)
        if ((d == TaReg::kA || TaReg(d).IsVirtual() || TaReg(d).SizeInBits() == 16) && TaReg(d).SizeInBits() != 24)
          for (uint64_t value : {0x0ull, 0x1ull, 0xFFull, 0x80ull, 0x1234ull, 0xFF00ull, 0x123456ull, 0x89ABCDEFull})
            for (bool a : {false, true})
              for (bool x : {false, true}) {
                const uint32_t bits = TaReg(d).SizeInBits();
                const uint64_t fitted = bits == 64 ? value : value & ((uint64_t(1) << bits) - 1);
                forms.emplace_back(F::P_LDC(reg(d), TaOp::MakeImm(bits, int64_t(fitted)), a, x));
                given.resize(forms.size());
                if (a) given.back().registers.Insert(TaReg::kA);
                if (x) given.back().registers.Insert(TaReg::kX);
              }
    for (int64_t n : {0, 3, -3, 255, 300, -300})
      forms.emplace_back(F::P_ADJUST_SP(TaOp::MakeRealRegister(TaReg::kSP), TaOp::MakeImm(16, n)));
    forms.emplace_back(F::P_DIV_WORKAROUND());
    given.resize(forms.size());
    given.back().freeStack = true;
  }
  size_t audited = 0;
  for (size_t index = 0; index < forms.size(); ++index) {
    const TaInstr* form = forms[index].get();
    std::string text;
    if (!ExpandedText(*form, text)) continue;
    ++audited;
    for (const std::string& fault : Faults(*form, text, 12, random, given[index]))
      ADD_FAILURE() << OneLine(form->Text()) << " as " << OneLine(text) << ": " << fault;
  }
  EXPECT_GT(audited, 400u);
}

}  // namespace
