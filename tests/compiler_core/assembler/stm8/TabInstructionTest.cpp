// STM8 instructions assembled from their text: the form an operand's value selects, each
// class's opcodes and fields, relative displacements, the range checks and the illegal pairs.
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;

class TabInstructionTest : public AsLineAssembler {};

struct Encoding {
  const char* line;
  const char* bytes;
};

TEST_F(TabInstructionTest, EncodingsOfEveryClass) {
  const Encoding cases[] = {
      // An offset's value picks the form: none for 0, 8 bits, 16 bits; a negative one stays open.
      {" LD A,(X)", "F6"},
      {" LD A,(0,X)", "F6"},
      {" LD A,(255,X)", "E6 FF"},
      {" LD A,(256,X)", "D6 01 00"},
      {" LD A,(-1,X)", "D6 FF FF"},
      {" LD A,(s:0,X)", "F6"},
      {" LD A,(l:0,X)", "F6"},
      {" LD A,(s:1,X)", "E6 01"},
      {" LD A,(l:1,X)", "D6 00 01"},
      {" LD A,0x12", "B6 12"},
      {" LD A,l:0x12", "C6 00 12"},
      {" LD (0x12,SP),A", "6B 12"},
      {" LD A,YH", "90 9E"},
      {" LD A,([0x12.w],Y)", "91 D6 12"},
      // Read-modify-write and the accumulator forms; two names of one opcode.
      {" SLA A", "48"},
      {" SLL A", "48"},
      {" CLR A", "4F"},
      {" NEG A", "40"},
      {" INC (0x12,SP)", "0C 12"},
      {" CLR [0x1234.w]", "72 3F 12 34"},
      {" SLAW X", "58"},
      {" SLLW X", "58"},
      {" CLRW Y", "90 5F"},
      {" RLWA Y,A", "90 02"},
      {" ADD A,#255", "AB FF"},
      {" ADD A,#-128", "AB 80"},
      {" ADD SP,#8", "5B 08"},
      {" ADDW X,#0xFFFF", "1C FF FF"},
      {" ADDW X,#-0x8000", "1C 80 00"},
      {" SUBW Y,(0x12,SP)", "72 F2 12"},
      {" BSET 0x5000,#7", "72 1E 50 00"},
      {" CALL 0x1234", "CD 12 34"},
      {" JP 0x12", "CC 00 12"},
      {" JP (X)", "FC"},
      {" CALLF 0x123456", "8D 12 34 56"},
      {" CALLF [0x1234.e]", "92 8D 12 34"},
      {" JPF [0x12.e]", "92 AC 00 12"},
      {" PUSH A", "88"},
      {" POP CC", "86"},
      {" PUSH #0x12", "4B 12"},
      {" PUSH 0x1234", "3B 12 34"},
      {" POP 0x12", "32 00 12"},
      {" EXG A,YL", "61"},
      {" EXG A,0x1234", "31 12 34"},
      {" DIVW X,Y", "65"},
      // MOV: both addresses short only when both are known and fit.
      {" MOV 0x1234,#0x12", "35 12 12 34"},
      {" MOV 0x20,0x10", "45 10 20"},
      {" MOV l:0x20,0x10", "55 00 10 00 20"},
      {" MOV 0x2000,0x10", "55 00 10 20 00"},
      // Word and far instructions.
      {" LDW X,(300,X)", "DE 01 2C"},
      {" LDW X,(0,X)", "FE"},
      {" LDW X,(5,SP)", "1E 05"},
      {" LDW Y,(5,SP)", "16 05"},
      {" LDW (5,SP),Y", "17 05"},
      {" LDW [0x12.w],Y", "91 CF 12"},
      {" LDW X,Y", "93"},
      {" LDW Y,X", "90 93"},
      {" LDW SP,Y", "90 94"},
      {" LDW X,#0x1234", "AE 12 34"},
      {" LDW X,#1", "AE 00 01"},
      {" CPW X,#0x1234", "A3 12 34"},
      {" CPW Y,(3,X)", "E3 03"},
      {" CPW Y,(X)", "F3"},
      {" CPW X,0x1234", "C3 12 34"},
      {" CPW X,0x12", "B3 12"},
      {" CPW X,(0x12,SP)", "13 12"},
      {" CPW Y,[0x12.w]", "91 C3 12"},
      {" LDF A,70000", "BC 01 11 70"},
      {" LDF ([0x1234.e],Y),A", "91 A7 12 34"},
      {" LDF (0x10,Y),A", "90 A7 00 00 10"},
      // Relative jumps count from the end of the instruction.
      {" JRA $", "20 FE"},
      {" JRA $+129", "20 7F"},
      {" JRA $-126", "20 80"},
      {" JREQ $", "27 FE"},
      {" JRH $", "90 29 FD"},
      {" JRIL $+3", "90 2E 00"},
      {" BTJT 0x1234,#1,$", "72 02 12 34 FB"},
      {" BTJF 0x10,#7,$+5", "72 0F 00 10 00"},
  };
  for (const Encoding& c : cases) {
    EXPECT_EQ(Bytes(c.line), c.bytes) << c.line;
    EXPECT_EQ(recorder.Take(), Messages{}) << c.line;
    EXPECT_EQ(encoderMessages.Take(), Messages{}) << c.line;
  }
}

TEST_F(TabInstructionTest, FieldsOutsideTheirRangeAreReportedWithTheRange) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {" ADD A,#256", "As025 Limit exceeded: Allowed range is 0xffffff80 - 0xff (-128 - 255), value is 0x100 (256)"},
      {" JRA $+130", "As025 Limit exceeded: 'Branch destination out of range': Allowed range is 0xffffff80 - 0x7f "
                     "(-128 - 127), value is 0x80 (128)"},
      {" BTJT 0x1234,#8,$", "As025 Limit exceeded: Allowed range is 0 - 7, value is 8"},
      {" SUBW Y,(256,SP)", "As025 Limit exceeded: Allowed range is 0 - 0xff (0 - 255), value is 0x100 (256)"},
      {" LDF A,0x1000000", "As025 Limit exceeded: Allowed range is 0xff800000 - 0xffffff (-8388608 - 16777215), "
                           "value is 0x1000000 (16777216)"},
  };
  for (const auto& c : cases) {
    Bytes(c.line);
    EXPECT_EQ(recorder.Take(), Messages{c.message}) << c.line;
  }
}

TEST_F(TabInstructionTest, IllegalPairsAreReportedAndStillTakeTheirPlace) {
  // The encoding of the legal twin, CPW Y,(3,X).
  EXPECT_EQ(Bytes(" CPW X,(3,X)"), "E3 03");
  EXPECT_EQ(encoderMessages.Take(), Messages{"Ab003 Illegal combination of operands for this mnemonic"});
  EXPECT_EQ(Bytes(" LDW X,X"), "0E");
  EXPECT_EQ(encoderMessages.Take(), Messages{"Ab003 Illegal combination of operands for this mnemonic"});
  EXPECT_EQ(Bytes(" LDW X,(3,Y)"), "0E");
  EXPECT_EQ(encoderMessages.Take(), Messages{"Ab003 Illegal combination of operands for this mnemonic"});
  // A long form the mode does not have: reported, and the operand continues as an open 0.
  EXPECT_EQ(Bytes(" LD A,([l:0x12.w],Y)"), "91 D6 00");
  EXPECT_EQ(encoderMessages.Take(), Messages{"Ab002 Long addressing mode is not available for this mnemonic"});
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(TabInstructionTest, SizesSettleOnceValuesAreKnown) {
  // A label's value depends on the layout: the form stays long, whatever the value comes to.
  EXPECT_EQ(Bytes(" LD A,(k,X)\nk: NOP", 0x10), "D6 00 13 9D");
  EXPECT_EQ(Bytes("b: NOP\n LD A,(b,X)", 0x10), "9D D6 00 10");
  EXPECT_EQ(Bytes(" JRA t\n NOP\nt: NOP"), "20 01 9D 9D");
  // An operand that is never solved keeps the long form.
  EXPECT_EQ(Assemble(" LD A,(unknown,X)"), 3);
  // An earlier error elsewhere does not change the size of a correct line.
  EXPECT_EQ(Bytes(" ADD A,#256\n LD A,(5,X)"), "AB 00 E6 05");
  EXPECT_EQ(recorder.Take().size(), 1u);
}

}  // namespace

namespace {

// The text forms the code generator writes, with the sizes it counts for them: upper-case
// size prefixes, "?" names of the virtual registers, symbols the compiler defines elsewhere.
TEST_F(TabInstructionTest, TheCodeGeneratorsTextFormsTakeTheSizesItCounts) {
  const struct {
    const char* line;
    int64_t size;
  } cases[] = {
      {" LD        A, (X)", 1},        {" LD A, S:?b0", 2},          {" LD A, L:var", 3},
      {" LD A, #-0x5", 2},             {" LD A, #BYTE2(table)", 2},  {" LD A, (S:0x5,X)", 2},
      {" LD A, (0x3,SP)", 2},          {" LD A, [S:?w0.w]", 3},      {" LD A, ([S:?w1.w],X)", 3},
      {" LDF A, [L:ptr.e]", 4},        {" LD A, (table,X)", 3},      {" RLWA X, A", 1},
      {" JPF far", 4},                 {" CALL L:func", 3},          {" LDW X, #table", 3},
      {" LDW (0x1,SP), X", 2},         {" CLR S:?b1", 2},            {" MOV S:?b0, S:?b1", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Assemble(c.line), c.size) << c.line;
    EXPECT_EQ(recorder.Take(), Messages{}) << c.line;
    EXPECT_EQ(encoderMessages.Take(), Messages{}) << c.line;
  }
}

}  // namespace

namespace {

AcInstruction* FirstInstruction() {
  for (AcAsmListItem* item : AcCore::Instance().AsmList().Items())
    if (AcInstruction* instruction = item->AsInstruction()) return instruction;
  return nullptr;
}

TEST_F(TabInstructionTest, ListingLinesShowAddressCodeAndText) {
  // The text keeps the blank the input buffer puts before an inline text.
  Assemble("NOP", 0x1F);
  EXPECT_EQ(FirstInstruction()->ListLine(), "00001F 9D            NOP");
  // At most twelve characters of code unless every byte is asked for.
  Assemble("DC8 1,2,3,4,5,6,7,8,9,10", 0);
  EXPECT_EQ(FirstInstruction()->ListLine(), "000000 010203040506  DC8 1,2,3,4,5,6,7,8,9,10");
  AcListOptions all;
  all.allCodeBytes = true;
  EXPECT_EQ(FirstInstruction()->FormatListLine(all),
            "000000 010203040506  DC8 1,2,3,4,5,6,7,8,9,10\n                  0708090A     ");
}

}  // namespace
