// T8's instructions against the built-in assembler: every form and every span is written as
// lines that assemble to the size the instruction claims. The reach of the short branches,
// inversion, order and the lines T8 cannot read.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "tools/llscript/t8/T8Instr.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Form {
  const char* mnemonic;
  const char* shape;
  uint32_t size;
};

// The table is built from T8Forms.def by defining T8_FORM around the include. The flags column is
// dropped, and a form added to the .def is tested without a change here.
constexpr Form kForms[] = {
#define T8_FORM(mnemonic, shape, size, flags) {mnemonic, shape, size},
#include "tools/llscript/t8/T8Forms.def"
#undef T8_FORM
};

// An operand of each kind the form table names.
std::string Operand(const std::string& kind, bool word) {
  // The symbols used here must be defined in the assembler's table in Assembled. A kind not listed
  // is literal operand text, such as a register name, and is returned as it stands.
  if (kind == "#") return word ? "#0x1234" : "#0x12";
  if (kind == "b" || kind == "B") return "?b3";
  if (kind == "w" || kind == "W") return "?w1";
  if (kind == "s") return "(5,SP)";
  if (kind == "x") return "(5,X)";
  if (kind == "m") return "total+1";
  return kind;
}

// Turns a table row into a source line by replacing each comma-separated kind of the shape with an
// operand. For LD with shape "A,#", the first comma is at 1 and gives "A"; the search from 2 finds
// none, so min takes the size 3 and "#" becomes "#0x12". The result is "LD A, #0x12". An empty
// shape leaves the bare mnemonic.
std::string Sample(const Form& form) {
  std::string text = form.mnemonic;
  const std::string shape = form.shape;
  // An immediate is 16 bits wide when the first operand is X or Y or the mnemonic ends in W;
  // Operand then gives 0x1234 in place of 0x12.
  const bool word = shape.find('X') == 0 || shape.find('Y') == 0 || std::string(form.mnemonic).back() == 'W';
  for (size_t start = 0; start < shape.size();) {
    const size_t comma = std::min(shape.find(',', start), shape.size());
    text += (start == 0 ? " " : ", ") + Operand(shape.substr(start, comma - start), word);
    start = comma + 1;
  }
  return text;
}

class T8InstrTest : public testing::Test {
protected:
  T8InstrTest() {
    output.BeginModule(nullptr);
    for (const char* name : {"near", "far"}) {
      labels.push_back(std::make_unique<EbkLabel>(0));
      labels.back()->EnsureSymbol(name, output);
    }
  }

  // Parses a line that must be readable, with only near and far known as labels. The caller owns
  // the result. EXPECT is used because gtest's ASSERT needs a void function, so a failed parse
  // still returns null.
  std::unique_ptr<T8Instr> Parse(const std::string& text) {
    std::string error;
    T8Instr* instruction = T8Instr::Parse(
        text,
        [this](const std::string& name) {
          return name == "near" ? labels[0].get() : name == "far" ? labels[1].get() : nullptr;
        },
        error);
    EXPECT_NE(instruction, nullptr) << text << ": " << error;
    return std::unique_ptr<T8Instr>(instruction);
  }

  // No label resolves here, so a line that gets as far as looking up its label fails with "no
  // label", even one with a valid mnemonic.
  std::string ParseError(const std::string& text) {
    std::string error;
    std::unique_ptr<T8Instr> instruction(T8Instr::Parse(
        text, [](const std::string&) { return nullptr; }, error));
    EXPECT_EQ(instruction, nullptr) << text;
    return error;
  }

  // The bytes the assembler makes of the lines at 0x8000, 0 when it refuses them.
  size_t Assembled(const std::vector<T8Instr::Line>& lines) {
    std::string text;
    for (const T8Instr::Line& line : lines) text += " " + line.text + "\n";
    // total lies above 0xFF, so total+1 is 0x121 and needs a two-byte address.
    TaProbeAssembler assembler({{"?b3", 3}, {"?w1", 2}, {"total", 0x0120}, {"near", 0x8010}, {"far", 0x9000}});
    const TaProbeAssembler::Result result = assembler.Assemble(text, 0x8000);
    return result.ok ? result.bytes.size() : 0;
  }

  // Declaration order matters: settings is built from the four ClAny objects and output from
  // settings. labels comes last, so the labels are destroyed while output still exists.
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgOutputConcrete output{settings, OgCompilerObjectWriters()};
  std::vector<std::unique_ptr<EbkLabel>> labels;
};

TEST_F(T8InstrTest, EveryFormAssemblesToItsSize) {
  for (const Form& form : kForms) {
    std::unique_ptr<T8Instr> instruction = Parse(Sample(form));
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->ByteSize(), form.size) << Sample(form);
    // The size is checked twice: against the table above, and here against the bytes the assembler
    // really produces.
    EXPECT_EQ(Assembled(instruction->LinesAt(instruction->ByteSize(), nullptr)), form.size) << Sample(form);
  }
}

TEST_F(T8InstrTest, EverySpanAssemblesToItsSize) {
  for (const char* text :
       {"JRA far", "CALLR far", "JREQ far", "JRNE far", "JRC far", "JRNC far", "JRMI far", "JRPL far", "JRV far",
        "JRNV far", "JRSGE far", "JRSLT far", "JRSGT far", "JRSLE far", "JRUGT far", "JRULE far"}) {
    std::unique_ptr<T8Instr> branch = Parse(text);
    EXPECT_EQ(branch->ShortestSpan(), 2u);
    // The loop has no condition because NextSpan returns the longest span again once it is
    // reached. The break comes after the check, so that the longest span is assembled too.
    for (uint32_t span = branch->ShortestSpan();; span = branch->NextSpan(span)) {
      EXPECT_EQ(Assembled(branch->LinesAt(span, nullptr)), span) << text << " at " << span;
      if (span == branch->LongestSpan()) break;
    }
    EXPECT_EQ(branch->NextSpan(branch->LongestSpan()), branch->LongestSpan());
  }
  EXPECT_EQ(Parse("JRA near")->LongestSpan(), 3u);
  EXPECT_EQ(Parse("JREQ near")->LongestSpan(), 5u);
  EXPECT_EQ(Parse("CALLR near")->LongestSpan(), 3u);
  // The inverted branch takes 2 bytes and the JP after it 3, so $+5 lands just behind the pair,
  // where the original branch would have fallen through.
  EXPECT_EQ(Parse("JREQ near")->LinesAt(5, nullptr)[0].text, "JRNE      $+5") << "an inverted branch over a JP";
}

// A forward distance counts from the branch's end, a backward one from its start (so a
// 2-byte branch reaches back to -126 from its start, -128 from its end). Only the short form
// has a reach.
TEST_F(T8InstrTest, TheShortFormReaches128BackAnd127OnFromItsEnd) {
  // Each pair is a distance and whether it is out of reach. Going back 127 from the start is 129
  // from the end of a 2-byte branch, one more than a signed byte holds.
  const std::pair<int32_t, bool> cases[] = {{0, false},    {1, false},   {127, false}, {128, true},
                                            {-126, false}, {-127, true}, {-2, false},  {-4000, true}};
  for (const char* text : {"JRA near", "JREQ near", "CALLR near"}) {
    std::unique_ptr<T8Instr> branch = Parse(text);
    for (const auto& [distance, out] : cases) {
      EXPECT_EQ(branch->IsOutOfRange(distance, 2), out) << text << " " << distance;
      EXPECT_FALSE(branch->IsOutOfRange(distance, branch->LongestSpan())) << text << " " << distance;
    }
  }
}

TEST_F(T8InstrTest, KindsInversionAndOrder) {
  const std::pair<const char*, const char*> inverse[] = {{"JREQ", "JRNE"},  {"JRC", "JRNC"},    {"JRMI", "JRPL"},
                                                         {"JRV", "JRNV"},   {"JRSGE", "JRSLT"}, {"JRSGT", "JRSLE"},
                                                         {"JRUGT", "JRULE"}};
  for (const auto& [a, b] : inverse) {
    std::unique_ptr<T8Instr> branch = Parse(std::string(a) + " near");
    // InvertCondition returns a new instruction that the caller owns and leaves the branch itself
    // alone, which is why branch can still be compared with the twice inverted one.
    std::unique_ptr<EbkInstruction> inverted(branch->InvertCondition());
    std::unique_ptr<EbkInstruction> back(inverted->InvertCondition());
    EXPECT_TRUE(inverted->Equals(*Parse(std::string(b) + " near"))) << a;
    EXPECT_TRUE(back->Equals(*branch)) << a;
    EXPECT_TRUE(branch->IsConditionalBranch());
    // Opposite conditions count as different kinds of branch, while JRA and JP further down count
    // as the same kind although mnemonic and label differ.
    EXPECT_FALSE(branch->IsSameKindOfBranch(*inverted));
  }
  std::unique_ptr<T8Instr> jump = Parse("JRA near"), call = Parse("CALLR near"), ret = Parse("RET");
  EXPECT_EQ(jump->InvertCondition(), nullptr);
  EXPECT_TRUE(jump->IsUnconditionalJump() && !jump->FallsThrough());
  EXPECT_TRUE(call->IsCall() && call->FallsThrough() && !call->IsBranch());
  EXPECT_TRUE(ret->EndsFlowHere(nullptr, false));
  EXPECT_TRUE(jump->IsSameKindOfBranch(*Parse("JP far")));
  // Both the destination and the printed text must follow the new label. The mnemonic is padded to
  // ten columns.
  jump->SetDestination(nullptr, nullptr, labels[1].get());
  EXPECT_EQ(jump->Destination(), labels[1].get());
  EXPECT_EQ(jump->Text(), "JRA       far");

  // The list holds the same LD twice, to get equal but distinct objects, and JREQ with two labels,
  // to get instructions that differ in the destination alone.
  std::vector<std::unique_ptr<T8Instr>> all;
  for (const char* text : {"RET", "JREQ near", "LD A, #1", "CALLR far", "JRA near", "LD A, #1", "INC A", "JREQ far"})
    all.push_back(Parse(text));
  // Compares every pair in both directions, including each instruction with itself. Exactly one of
  // the two must be less unless they are equal, and then neither may be, so LessThan and Equals
  // have to take the same details into account.
  for (const auto& a : all) {
    EXPECT_TRUE(a->HasOrder());
    EXPECT_FALSE(a->LessThan(*a));
    for (const auto& b : all) {
      EXPECT_FALSE(a->LessThan(*b) && b->LessThan(*a));
      if (a->Equals(*b))
        EXPECT_FALSE(a->LessThan(*b) || b->LessThan(*a)) << a->Text() << " " << b->Text();
      else
        EXPECT_TRUE(a->LessThan(*b) || b->LessThan(*a)) << a->Text() << " " << b->Text();
    }
  }
}

TEST_F(T8InstrTest, LinesT8CannotRead) {
  EXPECT_EQ(ParseError("LD A, [X]"), "T8 has no operand [X]");
  EXPECT_EQ(ParseError("LD A, (256,X)"), "T8 has no operand (256,X)") << "the index's offset is one byte";
  EXPECT_EQ(ParseError("LD A, total+256"), "T8 has no operand total+256");
  // Both operands are readable here; it is their combination that the form table lacks.
  EXPECT_EQ(ParseError("LD X, A"), "T8 has no form LD X,A");
  EXPECT_EQ(ParseError("HALT"), "T8 has no form HALT");
  EXPECT_EQ(ParseError("JRA nowhere"), "no label nowhere");
  // The operand count is checked before the lookup, otherwise the message would be about the
  // missing label a.
  EXPECT_EQ(ParseError("JRA a, b"), "JRA takes one label");
  // The label is looked up before the condition is judged, so the unknown condition stays hidden
  // behind the label error.
  EXPECT_EQ(ParseError("JRXX near"), "no label near");
  std::string error;
  // A resolver that accepts any name gets past the label lookup and brings out the condition
  // error. The fixture's Parse cannot be used, as it expects success.
  EXPECT_EQ(T8Instr::Parse(
                "JRXX near", [this](const std::string&) { return labels[0].get(); }, error),
            nullptr);
  EXPECT_EQ(error, "no condition XX");
  EXPECT_EQ(ParseError("ld a, #1"), "T8 has no form LD m,#") << "registers are written in capitals: a is a static";
}

}  // namespace
