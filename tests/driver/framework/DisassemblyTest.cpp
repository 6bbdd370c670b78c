// Disassembly through the kernel, whose disassembler is the simulator's decode
// table: every form of the decode corpus reads back as the decode table's text,
// with the place after it. Also the buffer sizes, a failing classification and
// the kernel's answers for places named by text.
#include "driver/framework/DkDisassembly.h"
#include "driver/framework/KernelContext.h"
#include "driver/sim/core/TdDisassembly.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

bool DecodeTableDisassembler(const uint8_t* bytes, uint32_t count, std::string& text, uint32_t& length) {
  TdOpCode record;
  record.byteCount = std::min<uint32_t>(count, 5);
  std::copy(bytes, bytes + record.byteCount, record.bytes);
  record.Decode();
  if (record.mnemonic == Stm8Mnemonic::Unknown || record.length == 0) return false;
  text = TdDisassemblyText(record);
  length = record.length;
  return true;
}

class DisassemblyTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    kernel.SetDisassembler(&DecodeTableDisassembler);
    ExpectNothingLentOutAtEnd();
  }
};

TEST_F(DisassemblyTest, EveryCorpusFormReadsAsTheDecodeTablesText) {
  std::ifstream in(SIM_CORE_INPUTS "/decode-corpus.txt");
  ASSERT_TRUE(in);
  KernelContext context = KernelContext::Create();
  DkDisassemblyOptions options{0, 0, 0, 1};
  int forms = 0;
  for (std::string line; std::getline(in, line); ++forms) {
    std::istringstream hex(line.substr(0, line.find('\t')));
    std::vector<uint8_t> bytes;
    for (unsigned b; hex >> std::hex >> b;) bytes.push_back(static_cast<uint8_t>(b));
    std::fill_n(target.begin() + 0x8000, 8, 0);
    std::copy(bytes.begin(), bytes.end(), target.begin() + 0x8000);

    TdOpCode record;
    record.byteCount = 5;
    std::copy(bytes.begin(), bytes.end(), record.bytes);
    record.Decode();

    std::string text;
    DkLocation next;
    ASSERT_EQ(DkDisassemble(DkLocation(0, 0x8000), context, options, text, next), 0) << line;
    EXPECT_EQ(text, TdDisassemblyText(record)) << line;
    EXPECT_EQ(next.GetAddress(), 0x8000u + bytes.size()) << line;
  }
  EXPECT_EQ(forms, 629);
}

TEST_F(DisassemblyTest, TheBufferHoldsAHundredCharactersALineAndTheNextPlaceFollowsTheLastLine) {
  const uint8_t code[] = {0x9D, 0x9D, 0xA6, 0x12, 0x81};  // nop, nop, ld a,#0x12, ret
  std::copy(std::begin(code), std::end(code), target.begin() + 0x8000);
  std::string text;
  DkLocation next;
  DkDisassemblyOptions three{0, 0, 0, 3};
  EXPECT_EQ(DkDisassemble2(DkLocation(0, 0x8000), 0, three, text, next), 0);
  EXPECT_EQ(text, "nop\nnop\nld a,#0x12");
  EXPECT_EQ(next.GetAddress(), 0x8004u);
  DkDisassemblyOptions none{0, 0, 0, 0};
  EXPECT_EQ(DkDisassemble2(DkLocation(0, 0x8004), 0, none, text, next), 0);
  EXPECT_EQ(text, "ret");
  EXPECT_EQ(CountCalls("196 Disassemble2({0:0x8000}, 0, ptr, out, 300, out)"), 1);
  EXPECT_EQ(CountCalls("196 Disassemble2({0:0x8004}, 0, ptr, out, 1024, out)"), 1);
}

TEST_F(DisassemblyTest, AFailedClassificationLeavesTheInfoAloneAndTextNamesPlaces) {
  KernelContext context = KernelContext::Create();
  DkInstructionInfo info;
  info.kind = 42;
  kernel.InjectFailure(200, -3);
  EXPECT_EQ(DkAnalyseInstruction(DkLocation(0, 0x8000), info, context), 0xFFFDu);
  EXPECT_EQ(info.kind, 42);

  DkLocation place(0, 1);
  EXPECT_EQ(DkQueryTextLocation("main", DkLocation(0, 0), context, place), 0);
  EXPECT_EQ(place.GetAddress(), 0x803Cu);
  EXPECT_NE(DkQueryTextLocation("nosuch", DkLocation(0, 0), context, place), 0);
  EXPECT_EQ(place.GetAddress(), 0x803Cu);
}

}  // namespace
