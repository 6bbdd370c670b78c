// The model's sizes and cycles against the two tables nobody in the model wrote: every form
// of the corpus is written as the compiler writes it and assembled by the built-in
// assembler, whose bytes must be as many as the model says and begin with the prefix and
// opcode of a row of the encodings table of that length and those cycles. Conversely every
// row some class can express is reached, or listed below with the reason it is not.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/stm8/model/TaDecodeRows.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tools/stm8/emitprobe/TaCorpus.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

constexpr int64_t kStart = 0x8000;

bool IsPrefix(uint8_t byte) { return byte == 0x90 || byte == 0x91 || byte == 0x92 || byte == 0x72; }

// The row the decoder takes for the code: the first whose prefix and opcode match, the bit
// instructions matching through the opcode's bits 1 to 3.
const TaDecodeRow* RowOf(const std::vector<uint8_t>& code) {
  if (code.empty()) return nullptr;
  const bool prefixed = IsPrefix(code[0]) && code.size() > 1;
  const uint8_t prefix = prefixed ? code[0] : 0, opcode = prefixed ? code[1] : code[0];
  for (const TaDecodeRow& row : TaDecodeRows()) {
    if (row.prefix != prefix) continue;
    const bool bitForm = std::string(row.first).rfind("BitLong", 0) == 0;
    if (row.opcode == (bitForm ? opcode & ~0x0E : opcode)) return &row;
  }
  return nullptr;
}

std::string RowName(const TaDecodeRow& row) {
  std::ostringstream name;
  name << row.mnemonic << " " << row.first << "," << row.second << " (" << std::hex << int(row.prefix) << " "
       << int(row.opcode) << ")";
  return name.str();
}

class TaThreeTablesTest : public testing::Test {
protected:
  TaThreeTablesTest() {
    InstallMessageGroups();
    RegisterAsMessages();
    output.BeginModule(nullptr);
    TaOutput::Connect(&model);
    for (uint32_t n = TaReg::kB0; n <= TaReg::kB15; ++n) values[TaReg(n).Name()] = n - TaReg::kB0;
    values.insert({{"near", kStart + 0x40}, {"far", kStart + 0x40}, {"data", 0x1234}, {"table", 0x12345}});
  }
  ~TaThreeTablesTest() override { TaOutput::Connect(nullptr); }

  // The code of the instruction written at the span; the local labels of a long branch
  // are defined by its own lines.
  TaProbeAssembler::Result Code(const TaInstr& instruction, uint32_t span, std::string& text) {
    TaTextSink sink;
    instruction.GenerateAt(sink, span);
    text = sink.Text();
    TaProbeAssembler assembler(values);
    TaProbeAssembler::Result result = assembler.Assemble(text, kStart);
    EXPECT_TRUE(result.ok) << text;
    return result;
  }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgOutputConcrete output{settings, OgCompilerObjectWriters()};
  TaOgOutput model{output, nullptr};
  std::map<std::string, int64_t> values;
};

TEST_F(TaThreeTablesTest, EveryFormAgreesWithTheAssemblerAndTheEncodings) {
  TaLineReader reader(output);
  std::set<const TaDecodeRow*> reached;
  const auto corpus = TaCorpus(reader);
  ASSERT_GT(corpus.size(), 700u);
  for (const auto& instruction : corpus) {
    std::string text;
    const uint32_t shortest = instruction->ShortestSpan();
    const std::vector<uint8_t> code = Code(*instruction, shortest, text).bytes;
    const TaDecodeRow* row = RowOf(code);
    const TaCycles cycles = instruction->Cycles();
    const int32_t rowLength = row ? row->length : 0;
    TaCycles rowCycles;
    if (row && row->cycles >= 10) rowCycles = {row->cycles / 10, row->cycles % 10};
    if (row && row->cycles < 10) rowCycles = {row->cycles, row->cycles};
    EXPECT_TRUE(code.size() == shortest && rowLength == int32_t(shortest) && cycles == rowCycles)
        << instruction->Text() << ": the model says " << shortest << " bytes and " << cycles.notTaken << "/"
        << cycles.taken << " cycles, the assembler " << code.size() << " bytes (" << text << "), the encodings "
        << (row ? RowName(*row) : "no row") << " of " << rowLength << " bytes and " << rowCycles.notTaken << "/"
        << rowCycles.taken << " cycles";
    if (row) reached.insert(row);
    const uint32_t longest = instruction->LongestSpan();
    if (longest == shortest) continue;
    const TaProbeAssembler::Result longForm = Code(*instruction, longest, text);
    EXPECT_EQ(longForm.bytes.size(), longest) << instruction->Text() << " written as " << text;
    for (const std::vector<uint8_t>& line : longForm.lines)
      if (const TaDecodeRow* lineRow = RowOf(line)) reached.insert(lineRow);
  }

  // Rows no class of the model produces, with the reason; and the second names of one
  // encoding (JRT for JRA, SLL for SLA...), which the decoder never takes.
  const std::set<std::string> unused = {
      "CALLR Rel,None (0 ad)",  // a relative call has no maker
  };
  std::set<std::pair<uint8_t, uint8_t>> encodings;
  for (const TaDecodeRow& row : TaDecodeRows()) {
    const bool secondName = !encodings.insert({row.prefix, row.opcode}).second;
    if (reached.count(&row) || secondName) continue;
    EXPECT_TRUE(unused.count(RowName(row))) << RowName(row) << " is never reached";
  }
}

// The corpus read back from its own texts gives the same texts and equal instructions.
TEST_F(TaThreeTablesTest, TextsReadBackToTheSameInstructions) {
  TaLineReader reader(output);
  for (const auto& instruction : TaCorpus(reader)) {
    TaLineReader::Line line = reader.Read(instruction->Text());
    ASSERT_TRUE(line.error.empty()) << instruction->Text() << ": column " << line.column << ": " << line.error;
    EXPECT_EQ(line.instruction->Text(), instruction->Text());
    // The far form of a conditional branch reads as the near one; the text is one.
    if (instruction->GetOpcode() == kJrccFar) continue;
    EXPECT_TRUE(line.instruction->Equals(*instruction)) << instruction->Text();
  }
}

}  // namespace
