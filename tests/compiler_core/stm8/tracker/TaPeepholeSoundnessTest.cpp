// The peephole against the simulator core: random functions full of the forms its rules
// rewrite, with flag tests, exchanges, rotates and stores around them, each run before and
// after TaPeephole::Light from random machine states. Every register the function hands back
// and every byte of memory must come out the same.
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "compiler_core/stm8/tracker/TEctHandler.h"
#include "compiler_core/stm8/tracker/TaPeephole.h"
#include "tests/compiler_core/stm8/passes/TaGraphFixture.h"
#include "tools/stm8/emitprobe/TaLineReader.h"
#include "tools/stm8/emitprobe/TaProbeLayout.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"

#include <gtest/gtest.h>

#include <random>

namespace ta_peephole_soundness_test {

constexpr uint32_t kRamEnd = 0x1800;
constexpr uint32_t kVirtualEnd = 0x10;

// The forms the rules rewrite, with immediates that make each rule apply or not.
const char* const kRuleForms[] = {
    "LD A,#0x0",        "LDW X,#0x0",       "LDW Y,#0x0",      "AND A,#0x0",       "AND A,#0x5A",
    "AND A,S:?b3",      "MOV S:?b2,#0x0",   "MOV L:0x0101,#0x0", "ADD A,#0x0",     "SUB A,#0x0",
    "ADDW X,#0x0",      "SUBW Y,#0x0",      "ADD A,#0x1",      "ADD A,#0xFF",      "SUB A,#0x1",
    "SUB A,#0xFF",      "ADDW X,#0x1",      "ADDW X,#0xFFFF",  "SUBW Y,#0x1",      "SUBW X,#0xFFFF",
    "ADD A,#0x2",       "RLWA X,A",         "RRWA X,A",        "RLWA Y,A",         "RRWA Y,A",
    "EXGW X,Y",
};
// Code around them that reads and writes what they do.
const char* const kOtherForms[] = {
    "LD A,S:?b1",   "LD S:?b9,A",   "LD A,XL",      "LD XH,A",     "LD YL,A",      "LDW X,S:?w2",
    "LDW S:?w5,X",  "LDW Y,X",      "LDW S:?w6,Y",  "INCW X",      "DEC A",        "ADC A,#0x3",
    "SBC A,#0x7",   "SRL A",        "RRC S:?b10",   "SWAP A",      "CPL A",        "TNZ A",
    "CP A,#0x40",   "CPW X,#0x1234", "SWAPW Y",     "EXG A,XL",    "ADDW X,#0x3",  "LD A,L:0x0100",
    "LD L:0x0102,A", "BCP A,#0x10", "LD A,YH",      "RCF",         "SCF",          "NEG A",
};
// The pairs the rules join or cancel.
const char* const kPairForms[] = {"RLWA X,A", "RRWA X,A", "RLWA Y,A", "RRWA Y,A", "EXGW X,Y"};
// Tests of each flag, alone and together.
const char* const kBranches[] = {"JREQ", "JRNE", "JRMI", "JRPL", "JRC",   "JRNC", "JRH",
                                 "JRNH", "JRV",  "JRNV", "JRSGT", "JRULE", "JRSLT"};

template <size_t N>
const char* Pick(std::mt19937& random, const char* const (&forms)[N]) {
  return forms[random() % N];
}

class TaPeepholeSoundness : public TaGraphFixture {
protected:
  TaPeepholeSoundness() {
    InstallMessageGroups();
    RegisterAsMessages();
  }

  // A flag test that skips one line: the line is on one path only.
  void Branch(std::mt19937& random, std::vector<std::string>& lines, const char* skipped) {
    const std::string label = "t" + std::to_string(labels_++);
    lines.push_back(std::string(Pick(random, kBranches)) + " L:" + label);
    lines.push_back(skipped);
    lines.push_back(label + ":");
  }

  // A function of random lines: rule forms, other code, flag tests around a line, and pairs
  // with a line, a test or nothing between them.
  std::vector<std::string> Lines(std::mt19937& random) {
    std::vector<std::string> lines;
    const int length = 4 + int(random() % 14);
    for (int i = 0; i < length; ++i) {
      switch (random() % 8) {
        case 0:
        case 1:
        case 2: lines.push_back(Pick(random, kRuleForms)); break;
        case 3:
        case 4: lines.push_back(Pick(random, kOtherForms)); break;
        case 5: Branch(random, lines, random() & 1 ? "INC S:?b11" : Pick(random, kRuleForms)); break;
        case 6:
          Branch(random, lines, Pick(random, kPairForms));
          lines.push_back(Pick(random, kPairForms));
          break;
        default:
          lines.push_back(Pick(random, kPairForms));
          if (random() % 3 == 0) lines.push_back(Pick(random, kOtherForms));
          if (random() % 3 == 0) Branch(random, lines, "INC S:?b11");
          lines.push_back(Pick(random, kPairForms));
      }
    }
    // Sometimes what the registers and flags end with is kept where the caller reads it.
    if (random() & 1) lines.insert(lines.end(), {"LD S:?b13,A", "LDW S:?w7,X", "LDW L:0x0104,Y"});
    if (random() & 1) lines.insert(lines.end(), {"PUSH CC", "POP L:0x0106"});
    return lines;
  }

  EbkGraph& GraphOf(const std::vector<std::string>& lines, TaLineReader& reader) {
    return Graph([&] {
      for (const std::string& text : lines) {
        if (text.back() == ':') {
          std::string why;
          EbkLabel* label = reader.Place(text.substr(0, text.size() - 1), why);
          ASSERT_NE(label, nullptr) << why;
          TaInstrFactory::Label(label);
          continue;
        }
        TaLineReader::Line line = reader.Read(text);
        ASSERT_TRUE(line.error.empty()) << text << ": " << line.error;
        TaInstrFactory::Insert(line.instruction.release());
      }
      TaInstrFactory::RET();
    });
  }

  // The graph laid out for the probe: everything but the return, branches at their shortest.
  static TaProbeLayout Layout(const EbkGraph& graph) {
    TaProbeLayout layout;
    for (const EbkNode* node = graph.First(); node; node = node->Next()) {
      if (const EbkLabelNode* label = node->AsLabelNode()) layout.Label(label->Label()->Symbol()->OutputName());
      const EbkCodeNode* code = node->AsCodeNode();
      if (!code) continue;
      const auto& instruction = *static_cast<const TaInstr*>(code->Instruction());
      if (!instruction.HasOpcode(kRet)) instruction.GenerateAt(layout, instruction.ShortestSpan());
    }
    return layout;
  }

  int labels_ = 0;
};

TEST_F(TaPeepholeSoundness, RandomFunctionsHandBackTheSameRegistersAndMemory) {
  std::mt19937 random(20261229);
  int changed = 0;
  constexpr int kFunctions = 400;
  for (int function = 0; function < kFunctions; ++function) {
    TaLineReader reader(output);
    const std::vector<std::string> lines = Lines(random);
    EbkGraph& graph = GraphOf(lines, reader);
    const TaProbeLayout original = Layout(graph);
    const std::string before = original.Text();
    {
      TEctHandler handler;
      EctTracker tracker(graph, handler);
      tracker.RaiseComplexity(3);
      TaPeephole::Light(tracker);
    }
    const TaProbeLayout rewrite = Layout(graph);
    const std::string after = rewrite.Text();
    if (after == before) continue;
    ++changed;
    const TaProbeProgram unchanged(before, original.Addresses());
    const TaProbeProgram rewritten(after, rewrite.Addresses());
    ASSERT_EQ(unchanged.Error(), "") << before;
    ASSERT_EQ(rewritten.Error(), "") << after;
    const SmallBitSet& live = Info(graph).ExitRegisters();
    for (int run = 0; run < 8; ++run) {
      TaProbeMachine start;
      start.registers = {{"A", random() & 0xFF}, {"X", random() & 0xFFFF}, {"Y", random() & 0xFFFF},
                         {"SP", 0x17FF},         {"CC", random() & 0xD7}};
      for (uint32_t address = 0; address < kRamEnd; ++address) start.memory[address] = uint8_t(random());
      const TaProbeOutcome expected = unchanged.Run(start);
      const TaProbeOutcome got = rewritten.Run(start);
      ASSERT_EQ(expected.error, "") << before;
      ASSERT_EQ(got.error, "");
      for (uint32_t reg : live)
        ASSERT_EQ(got.Value(reg), expected.Value(reg)) << TaReg(reg).Name() << "\nbefore:\n" << before << "after:\n" << after;
      for (uint32_t address = kVirtualEnd; address < kRamEnd; ++address)
        ASSERT_EQ(got.Byte(address), expected.Byte(address))
            << "memory " << address << "\nbefore:\n" << before << "after:\n" << after;
    }
  }
  // Most functions hold something a rule rewrites.
  EXPECT_GT(changed, kFunctions / 2);
}

}  // namespace ta_peephole_soundness_test
