// Every switch generator's code run on the simulator core, the lookup tables with the runtime
// library's routines: for tables of 1 to 255 cases, each
// switch value reaches the code of its case, and every other value the default's.
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "compiler_core/stm8/switch/TaSwitchGenerators.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/compiler_core/stm8/switch/TaSwitchSink.h"
#include "tools/stm8/emitprobe/TaProbeLayout.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "compiler_core/output/generator/OgAsmLabel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <deque>
#include <random>
#include <set>

namespace {

namespace G = TaSwitch::Generators;

// The code of a routine of the small runtime library, as its bench links it: the value-lookup
// routines branch only relatively and keep their values in their own virtual registers, so
// their bytes run wherever the program places them. The routines' symbols carry no size; the
// bytes read past a routine's end are never reached.
std::vector<uint8_t> RoutineBytes(const std::string& name) {
  static RtBench bench(RtBench::Library::kSmall);
  const uint32_t size = bench.Size(name);
  return bench.Read(bench.Address(name), size ? size : 64);
}

struct Program {
  std::string text;
  std::map<std::string, int64_t> labels;
};

class TaSwitchRun : public TaEmitFixture {
protected:
  TaSwitchRun() {
    TaSetCodeModel(0);
    Function();
    TaSwitch::SetTableSegment(&tableSegment);
    fallback.EnsureSymbol("probe_default", output);
  }
  ~TaSwitchRun() override {
    TaSwitch::SetTableSegment(nullptr);
    TaSetCodeModel(1);
  }

  // The switch, then per case "LDW Y,#<case number>" and a jump to the end, the default with
  // Y = 0, the table, the end.
  Program Make(const TtSwitchGenerator& prototype, uint16_t type, const std::vector<uint64_t>& values) {
    std::vector<TtSwitchAnalyzer::Case> cases;
    for (size_t i = 0; i < values.size(); ++i) {
      EbkLabel& label = labels.emplace_back(0);
      label.EnsureSymbol("probe_case_" + std::to_string(labels.size()), output);
      cases.push_back({values[i], &label});
    }
    std::unique_ptr<TtSwitchGenerator> generator = prototype.Clone(
        std::make_unique<TtSwitchAnalyzer>(cases, &fallback, type, uint32_t(TcType::BitSize(type))), nullptr);
    TaSwitchSink code(output);
    {
      const TaTransceiver::Scope scope(&code);
      generator->GenerateCode();
    }
    // Instructions at their longest spans, labels where they were placed.
    TaProbeLayout layout;
    size_t placed = 0;
    for (const EbkNode* entry : code.Entries()) {
      if (!entry) {
        layout.Label(code.placed[placed++]->Symbol()->OutputName());
      } else if (const EbkCodeNode* instruction = entry->AsCodeNode()) {
        const auto& made = static_cast<const TaInstr&>(*instruction->Instruction());
        made.GenerateAt(layout, made.LongestSpan());
      }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
      layout.Label(cases[i].label->Symbol()->OutputName());
      layout.EmitLine("LDW Y, #" + std::to_string(i + 1), 4);
      layout.EmitLine("JP L:probe_end", 3);
    }
    layout.Label("probe_default");
    layout.EmitLine("CLRW Y", 2);
    layout.EmitLine("JP L:probe_end", 3);
    for (const auto& table : code.switches) {
      layout.Label(table->Table()->Label()->Symbol()->OutputName());
      generator->GenerateData(layout);
    }
    if (generator->Kind() == 4 || generator->Kind() == 5) {
      const std::string routine = generator->Kind() == 4 ? "?switch8vlt_0x_a_0x" : "?switch16vlt_0x_x_0y";
      layout.Label(routine);
      for (uint8_t byte : RoutineBytes(routine)) layout.EmitLine("DC8 " + std::to_string(byte), 1);
    }
    layout.Label("probe_end");
    kept.push_back(std::move(generator));
    return {layout.Text(), layout.Addresses()};
  }

  // Runs the program for each value, the value in A, X or ?l0 by the width.
  void ExpectReached(const Program& made, uint32_t bits, const std::vector<uint64_t>& values,
                     const std::vector<uint64_t>& inputs, const std::string& what) {
    const std::string& program = made.text;
    const TaProbeProgram assembled(program, made.labels);
    ASSERT_EQ(assembled.Error(), "") << program;
    for (uint64_t input : inputs) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x17FF}, {"CC", 0x28}, {"Y", 0x5555}};
      if (bits == 8) start.registers["A"] = uint32_t(input);
      if (bits == 16) start.registers["X"] = uint32_t(input);
      if (bits == 32)
        for (uint32_t byte = 0; byte < 4; ++byte) start.memory[byte] = uint8_t(input >> (24 - 8 * byte));
      const TaProbeOutcome outcome = assembled.Run(start);
      ASSERT_EQ(outcome.error, "") << what << " " << input << "\n" << program;
      uint32_t expected = 0;
      for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == input) expected = uint32_t(i + 1);
      ASSERT_EQ(outcome.y, expected) << what << ", value 0x" << std::hex << input << "\n" << program;
    }
  }

  BeSegment tableSegment{".near_func.text", 1, 2, 0, 0};
  std::deque<EbkLabel> labels;
  EbkLabel fallback{0};
  std::vector<std::unique_ptr<TtSwitchGenerator>> kept;
};

std::vector<uint64_t> Range(uint64_t first, uint64_t count, uint64_t step) {
  std::vector<uint64_t> values;
  for (uint64_t i = 0; i < count; ++i) values.push_back(first + i * step);
  return values;
}

// Each case value, its neighbours and the ends of the width, then random values.
std::vector<uint64_t> Inputs(const std::vector<uint64_t>& values, uint32_t bits, size_t random) {
  const uint64_t mask = bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
  std::set<uint64_t> edges = {0, 1, mask, mask - 1, mask >> 1, (mask >> 1) + 1};
  for (uint64_t value : values)
    for (uint64_t near : {value - 1, value, value + 1}) edges.insert(near & mask);
  std::vector<uint64_t> inputs(edges.begin(), edges.end());
  std::mt19937_64 generator(bits);
  for (size_t i = 0; i < random; ++i) inputs.push_back(generator() & mask);
  return inputs;
}

TEST_F(TaSwitchRun, EveryByteValueReachesItsCase) {
  const std::vector<std::vector<uint64_t>> tables = {
      {0}, {0xFF}, {3, 200}, {0, 1, 2}, Range(4, 17, 15), Range(0, 255, 1), Range(1, 255, 1)};
  const std::vector<uint64_t> every = Range(0, 256, 1);
  for (const std::vector<uint64_t>& values : tables)
    for (const TtSwitchGenerator* generator : {&G::IfSwitch8_16(), &G::SubSwitch8_16(), &G::TableSwitch8VLT()})
      ExpectReached(Make(*generator, TcType::kUnsignedChar, values), 8, values, every,
                    "kind " + std::to_string(generator->Kind()) + ", " + std::to_string(values.size()) + " cases");
}

TEST_F(TaSwitchRun, WordValuesReachTheirCases) {
  const std::vector<std::vector<uint64_t>> tables = {{0},
                                                     {0xFFFF},
                                                     {5, 7},
                                                     {1, 2, 3},
                                                     Range(1, 17, 3851),
                                                     Range(1000, 255, 1),
                                                     Range(0, 255, 257),
                                                     Range(0x8000, 3, 2)};
  for (const std::vector<uint64_t>& values : tables) {
    const std::vector<uint64_t> inputs = Inputs(values, 16, 10000 / tables.size());
    for (const TtSwitchGenerator* generator :
         {&G::IfSwitch8_16(), &G::SubSwitch8_16(), &G::TableSwitch16VLT(), &G::IndexSwitch16()}) {
      uint32_t code = 0, data = 0;
      std::vector<TtSwitchAnalyzer::Case> cases;
      for (uint64_t value : values) cases.push_back({value, &fallback});
      if (!generator->SizeEstimate(TtSwitchAnalyzer(cases, &fallback, TcType::kUnsignedShort, 16), code, data))
        continue;
      ExpectReached(Make(*generator, TcType::kUnsignedShort, values), 16, values, inputs,
                    "kind " + std::to_string(generator->Kind()) + ", " + std::to_string(values.size()) + " cases");
    }
  }
}

TEST_F(TaSwitchRun, LongValuesReachTheirCases) {
  const std::vector<std::vector<uint64_t>> tables = {
      {0}, {0xFFFFFFFF}, {1, 0x10000}, {0x12345678, 0x12345679, 0x12350000}, Range(7, 17, 0x0F0F0F0F), Range(0xFFFF0000, 255, 1)};
  for (const std::vector<uint64_t>& values : tables)
    ExpectReached(Make(G::IfSwitch32(), TcType::kUnsignedLong, values), 32, values,
                  Inputs(values, 32, 10000 / tables.size()), std::to_string(values.size()) + " cases");
}

}  // namespace
