// The ELF expression writer: plain data, the shapes a relocation can express with the
// relocation the target chooses, and the refusals — As messages in a standalone run,
// internal errors inside the compiler.
#include "compiler_core/assembler/AoElf.h"
#include "compiler_core/assembler/AoStream.h"
#include "compiler_core/output/elf/ElfRelocsUnshared.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Lines = std::vector<std::string>;

// Answers type 7 for every request (or refuses them all) and records what was asked.
class RecordingRelocations : public ElfRelocsUnshared {
public:
  // Each request is logged before the refuse check, so refused ones count too. On refusal type is
  // left untouched, and the caller's own initial value shows through.
  bool RelocationFor(int32_t action, int32_t bytes, int32_t extra, uint8_t& type) const override {
    requests.push_back(std::to_string(action) + " " + std::to_string(bytes) + " " + std::to_string(extra));
    if (refuse) return false;
    type = 7;
    return true;
  }
  uint8_t RequireType() const override { return 9; }
  const char* Name(uint32_t) const override { return nullptr; }

  // Mutable because RelocationFor is a const override, yet has to log its calls.
  mutable Lines requests;
  bool refuse = false;
};

// Sets up one symbol of each sort the tests need: lab is a label at 0x10 in segment 1, ext a plain
// external, and off an external that also carries the value 3. The resolver table then gives the
// externals the indices 5 and 6, which reappear as the index of a kind 2 relocation.
class AoElfTest : public AssemblerFixture {
protected:
  explicit AoElfTest(bool standalone = true) : AssemblerFixture(true, standalone) {
    AoSetCurrentOutput(&writer);
    auto label = std::make_unique<AeLabelExpression>(int64_t(0x10), DiSourceRange());
    label->SetSegment(1);
    label->SetRelocation(1);
    label->MarkLabel();
    symbols.Define("lab", DiSourceRange(), 1, std::move(label), SymbolRecord::kLabel);
    symbols.Define("ext", DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
    // The value 3 makes this external differ from ext. It is what provokes the non-zero offset
    // refusal As103.
    symbols.Define("off", DiSourceRange(), 0, std::make_unique<AeExpression>(Int(3)), SymbolRecord::kExtern);
    symbols.CheckModule();
    resolver.symbols["ext"] = {true, 5, 0, -1};
    resolver.symbols["off"] = {true, 6, 0, -1};
    resolver.symbols["lab"] = {false, 1, 0x10, 1};
    segments.SetResolver(&resolver);
    Core().SetOutputPass(2);
  }
  // The destructor body runs before the members are destroyed, so the current output is cleared
  // while writer still exists.
  ~AoElfTest() override { AoSetCurrentOutput(nullptr); }

  // Each call starts with an empty ElfInstrData, so offsets in the result count from 0. With mode
  // 1 the addend is stored in the relocation, with mode 0 in the data. The base is added to the
  // value: 0x1234 with base 2 gives 0x1236.
  Lines Dump(AeExpression expression, int32_t bits, int32_t mode = 1, int64_t base = 0) {
    expression.ResolveSymbols(0);
    ElfInstrData data;
    AoElfDumpArgs args;
    args.mode = mode;
    args.base = base;
    args.data = &data;
    writer.DumpExpression(expression, bits, nullptr, args);
    return Describe(data);
  }
  // A refused expression: the As message, after which the expression is abandoned.
  std::string Refusal(AeExpression expression, int32_t bits) {
    // The exception carries no text that is checked here. The message comes from the recorder, and
    // Take empties it, so a later Take in the same test sees new messages only. If there is not
    // exactly one message, the count is returned and shows up in the failed comparison.
    EXPECT_THROW(Dump(expression, bits), UserError);
    Lines messages = recorder.Take();
    return messages.size() == 1 ? messages[0] : "messages: " + std::to_string(messages.size());
  }
  // Builds SFB or SFE of a named section with offset 0, the form in which the tests refer to a
  // section itself.
  static AeExpression Segment(int32_t code, const char* name) {
    return AeExpression::MakeBinary(code, AeExpression::String(name, false, DiSourceRange()), Int(0));
  }

  // Must stay declared before writer, which is constructed from it and keeps consulting it:
  // setting refuse or reading requests in a test works on the same object the writer asks.
  RecordingRelocations relocations;
  AoElf writer{relocations, true, 24};
  TableResolver resolver;
};

TEST_F(AoElfTest, KnownValuesArePlainData) {
  EXPECT_EQ(Dump(Int(0x1234), 16, 1, 2), Lines{"data 2 0x1236"});
  EXPECT_EQ(Dump(Int(0x123456), 24), Lines{"data 3 0x123456"});
  // Five bytes are split into a four-byte and a one-byte item. In big-endian order the upper 32
  // bits, 0x12345678, go first and 0x9a follows. In little-endian order the lower 32 bits,
  // 0x3456789a, go first and 0x12 follows.
  EXPECT_EQ(Dump(Int(0x123456789A), 40), (Lines{"data 4 0x12345678", "data 1 0x9a"}));
  Core().Settings().littleEndian = true;
  EXPECT_EQ(Dump(Int(0x123456789A), 40), (Lines{"data 4 0x3456789a", "data 1 0x12"}));
  // A solved value is written without asking the target for a relocation, whatever its size.
  EXPECT_TRUE(relocations.requests.empty());
  EXPECT_EQ(StopReport([&] { Dump(Int(1), 12); }),
            "Internal error: [AoElf::DumpExpression]: An expression can be evaluated into ELF format only if the "
            "given bit size of the result is a multiple of 8. In this instance the given size was 12 bits. Fatal "
            "error detected, aborting.");
}

TEST_F(AoElfTest, SymbolsAndSectionsBecomeRelocations) {
  // The label's own offset and the added constant stay apart: 0x10 is reported as second 16 and
  // the 4 as the addend, while the data bytes are zero. Index 11 stands for segment 1.
  EXPECT_EQ(Dump(Sym("lab") + Int(4), 16), (Lines{"data 2 0x0", "reloc 7 at 0 kind 1 index 11 second 16 bytes 2 addend 4"}));
  EXPECT_EQ(Dump(Sym("ext") + Int(1), 32), (Lines{"data 4 0x0", "reloc 7 at 0 kind 2 index 5 second 0 bytes 4 addend 1"}));
  EXPECT_EQ(Dump(Int(2) + Sym("ext"), 8), (Lines{"data 1 0x0", "reloc 7 at 0 kind 2 index 5 second 0 bytes 1 addend 2"}));
  // The end of a section minus its own beginning is its size. This is the one difference of two
  // section operators that has a relocation, and it gets a kind of its own, 6, where a lone SFB
  // gives 4.
  EXPECT_EQ(Dump(Segment(kOpSfe, "CODE") - Segment(kOpSfb, "CODE"), 16),
            (Lines{"data 2 0x0", "reloc 7 at 0 kind 6 index 11 second 0 bytes 2 addend 0"}));
  EXPECT_EQ(Dump(Segment(kOpSfb, "DATA"), 16), (Lines{"data 2 0x0", "reloc 7 at 0 kind 4 index 12 second 0 bytes 2 addend 0"}));
  EXPECT_EQ(Dump(AeExpression::MakeUnary(kOpByte2, Sym("lab")), 8),
            (Lines{"data 1 0x0", "reloc 7 at 0 kind 1 index 11 second 16 bytes 1 addend 0"}));
  // The log has gathered one entry per dump above, in order, each as action, bytes, extra. The
  // last one, "1 1 2", shows that selecting byte 2 is passed on as extra 2 with a size of one
  // byte. The check comes before the next dump, which would add to the log.
  EXPECT_EQ(relocations.requests, (Lines{"1 2 0", "1 4 0", "1 1 0", "1 2 0", "1 2 0", "1 1 2"}));
  // Mode 0: the addend travels in the data.
  EXPECT_EQ(Dump(Sym("lab") + Int(4), 16, 0, 1), (Lines{"data 2 0x5", "reloc 7 at 0 kind 1 index 11 second 16 bytes 2"}));
}

TEST_F(AoElfTest, ShapesWithoutARelocationAreRefused) {
  // Same shape as the accepted size expression, but the two sections differ, so the difference is
  // no section size.
  EXPECT_EQ(Refusal(Segment(kOpSfe, "CODE") - Segment(kOpSfb, "DATA"), 16),
            "As098 ELF mode does not support relocations emerging from both sub-expressions, or inconsistency in "
            "expression of the form SFE(<section name>)-SFB(<section name>)");
  // One byte selection can be handed to the target as the extra value. A second one nested inside
  // it has no place in the request.
  EXPECT_EQ(Refusal(AeExpression::MakeUnary(kOpByte2, AeExpression::MakeUnary(kOpByte1, Sym("lab"))), 8),
            "As106 ELF mode does not support action emerging from left-hand sub-expression");
  EXPECT_EQ(Refusal(Sym("off") + Int(1), 16),
            "As103 ELF mode requires zero offset from external symbol in left-hand sub-expression");
  EXPECT_EQ(Refusal(Sym("lab") * Int(2), 16), "As093 ELF mode does not support the used operator");
  EXPECT_EQ(Refusal(Sym("lab") + Sym("ext"), 16),
            "As098 ELF mode does not support relocations emerging from both sub-expressions, or inconsistency in "
            "expression of the form SFE(<section name>)-SFB(<section name>)");
  // Addition works with the constant on either side, as 2 + ext shows above. Subtraction does not:
  // the relocatable part would have to be negated.
  EXPECT_EQ(Refusal(Int(1) - Sym("lab"), 16), "As102 ELF mode requires offset emerging from right-hand sub-expression");
}

TEST_F(AoElfTest, MessagesSaySection) {
  AeExpression unknown = Segment(kOpSfb, "NOPE");
  // Validation reports an unknown section name through its result and a message, without throwing.
  EXPECT_FALSE(unknown.Validate(AeExpression::kSolved, true, false));
  EXPECT_EQ(recorder.Take(), Lines{"As010 Section name expected"});
}

TEST_F(AoElfTest, ARelocationTheTargetLacksIsReported) {
  relocations.refuse = true;
  // Without a byte or word selection the lack of a relocation is final: the message is followed by
  // the UserError that Refusal expects.
  EXPECT_EQ(Refusal(Sym("lab") + Int(4), 16),
            "As109 ELF mode does not provide any relocation that would suit this expression");
  // With a byte or word selection the expression is still written, with the default type.
  EXPECT_EQ(Dump(AeExpression::MakeUnary(kOpByte3, Sym("lab")), 8),
            (Lines{"data 1 0x0", "reloc 0 at 0 kind 1 index 11 second 16 bytes 1 addend 0"}));
  // Only As108 is left, since Refusal has already taken As109. The dump above reported it and
  // carried on.
  EXPECT_EQ(recorder.Take(),
            Lines{"As108 ELF mode requires operator argument to resolve to a constant at assembling time"});
}

TEST_F(AoElfTest, RequirementsOriginsAndTheListing) {
  ElfInstrData data;
  AeExpression required = Sym("lab");
  required.ResolveSymbols(0);
  // The last argument acts like the mode in Dump: 1 writes an addend field, 0 leaves it out. A
  // requirement covers no bytes, so both entries sit at offset 0 with size 0, and their type comes
  // from RequireType. The label's offset is dropped, hence second 0 and not 16.
  writer.DumpRequire(required, &data, 1);
  AeExpression external = Sym("ext");
  external.ResolveSymbols(0);
  writer.DumpRequire(external, &data, 0);
  EXPECT_EQ(Describe(data), (Lines{"reloc 9 at 0 kind 1 index 11 second 0 bytes 0 addend 0",
                                   "reloc 9 at 0 kind 2 index 5 second 0 bytes 0"}));
  AeExpression constant = Int(3);
  EXPECT_THROW(writer.DumpRequire(constant, &data, 1), UserError);
  EXPECT_EQ(recorder.Take(), Lines{"As107 ELF mode requires expression to be a symbol"});

  ElfInstrData space;
  AeExpression origin = Int(5);
  // An origin of 5 in an empty block is written as five bytes of space.
  writer.DumpOrg(origin, 0, &space);
  EXPECT_EQ(space.Size(), 5u);

  ElfInstrData code;
  code.Append16(0x1234);
  std::string text;
  writer.CodeText(&code, text);
  // The listing uses the same 24 and true that the writer was constructed with.
  EXPECT_EQ(text, code.Listing(24, true));
  EXPECT_EQ(writer.CodeColumnWidth(), 24);
}

TEST_F(AoElfTest, TheStreamWritesThroughTheElfWriter) {
  AoStream stream;
  auto data = std::make_shared<ElfInstrData>();
  stream.SetElfData(data);
  AeExpression value = Int(0x1234);
  stream.DataPlain(16, value);
  AeExpression label = Sym("lab");
  label.ResolveSymbols(0);
  AeExpression addend = Int(6);
  // The relocation type 3 is given by the caller, so the target is not asked and type 7 does not
  // appear. The addend 6 lands in the data byte and the relocation's own addend stays 0. The
  // 16-bit item before it puts the relocation at 2, and one more byte brings the offset to 3.
  stream.DataWithAddend(8, label, 3, addend, 0, 1);
  EXPECT_EQ(stream.Offset(), 3);
  EXPECT_EQ(Describe(*data), (Lines{"data 2 0x1234", "data 1 0x6", "reloc 3 at 2 kind 1 index 11 second 16 bytes 1 addend 0"}));
}

// Runs on the same symbols and writer as the standalone tests. Only the flag passed to the fixture
// differs, and with it the way a refusal is reported.
class AoElfInCompilerTest : public AoElfTest {
protected:
  AoElfInCompilerTest() : AoElfTest(false) {}
};

// Inside the compiler the compiler made the expression itself: a refusal is an internal error.
TEST_F(AoElfInCompilerTest, RefusalsAreInternalErrors) {
  EXPECT_EQ(StopReport([&] { Dump(Sym("lab") * Int(2), 16); }),
            "Internal error: [AoElf]: expected operator to be +, -, SFB, SFE, BYTE{1,2,3,4}, HIGH, LOW, HWRD, or "
            "LWRD Fatal error detected, aborting.");
  relocations.refuse = true;
  // In a standalone run this same expression is written with type 0 and a message. Here the
  // refusal stops the run.
  EXPECT_EQ(StopReport([&] { Dump(AeExpression::MakeUnary(kOpByte3, Sym("lab")), 8); }),
            "Internal error: [AoElf]: relocation not available Fatal error detected, aborting.");
}

}  // namespace
