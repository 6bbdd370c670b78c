// A standalone run's segment parts handed to the object output as each module is written: an
// output part for every part holding the module's items, with its placement and ELF section
// attributes; the labels and assignments of the module's symbols where the layout put them;
// ORG moving a relocatable output part; ANOTE handing its note to the part in its place. Texts
// open with a comment line: their first word is read as an operation.
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/output/elf/ElfRelocsUnshared.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <algorithm>
#include <utility>

namespace {

using Calls = std::vector<std::string>;
using Messages = std::vector<std::string>;

class StandaloneOutputTest : public AsSegmentedAssembler {
protected:
  explicit StandaloneOutputTest(bool elf = false) : AsSegmentedAssembler(elf) {}

  // What the output is told while the object-code pass writes the text's modules.
  Calls Write(const std::string& text) {
    Assemble(text);
    output.calls.clear();
    AcProcessAssembler pass;
    pass.Run(Core().AsmList().Items(), writer, writer);
    return std::exchange(output.calls, {});
  }

  RecordingWriter writer;
};

// No relocation is asked for; the writer only needs to exist.
class NoRelocations final : public ElfRelocsUnshared {
public:
  bool RelocationFor(int32_t, int32_t, int32_t, uint8_t&) const override { return false; }
  const char* Name(uint32_t) const override { return nullptr; }
};

class StandaloneOutputElfTest : public StandaloneOutputTest {
protected:
  StandaloneOutputElfTest() : StandaloneOutputTest(true) {
    AoSetCurrentOutput(&writer);
    Core().SetElfResourceNamesReady(true);
  }

  NoRelocations relocations;
  AoElf writer{relocations, true, 24};
};

TEST_F(StandaloneOutputTest, PartsAndLabelsReachTheOutputWhereTheLayoutPutThem) {
  const Calls calls = Write(
      "; parts\n"
      "        PUBLIC entry\n"
      "        RSEG DATA:DATA:NOROOT\n"
      "table:  DC8 1, 2, 3\n"
      "        RSEG CODE:CODE:SORT(2)\n"
      "entry:  NOP\n"
      "        ORG 0x10\n"
      "later:  NOP\n"
      "        ASEGN VECTORS:CONST, 0x8000\n"
      "vec:    DC16 entry\n"
      "size    EQU 42\n"
      "moved   EQU table+1\n"
      "count   SET 3");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_EQ(calls, (Calls{
                       "part DATA kind 1 type 3 order 0 root 0 alloc 1 weak 0 align 0 start 0",
                       "part CODE kind 1 type 1 order 1 root 1 alloc 1 weak 0 align 2 start 0",
                       "part VECTORS kind 0 type 2 order 0 root 1 alloc 1 weak 0 align 0 start 32768",
                       "public entry",
                       "local later",
                       "local moved",
                       "local size",
                       "local table",
                       "local vec",
                       "label table in part 0 at 0",
                       "label entry in part 1 at 0",
                       "label later in part 1 at 16",
                       "label vec in part 2 at 0",
                       // Only an absolute constant gives its value; a SET symbol has no label.
                       "absolute size 42",
                       "absolute moved 0",
                   }));
  ASSERT_EQ(output.parts.size(), 3u);
  // ORG moves the relocatable part; directives and labels are written as items of no size.
  EXPECT_EQ(output.parts[1]->log, (Calls{"emit 0", "emit 0", "statement 15 0:1-0:11", "emit 1", "offset 16",
                                         "emit 0", "emit 0", "statement 15 0:1-0:11", "emit 1"}));
  EXPECT_EQ(output.parts[2]->offset, 2u);
}

TEST_F(StandaloneOutputTest, AnAnnotationReachesItsPartBetweenTheItemsAroundIt) {
  Write(
      "; notes\n"
      "        RSEG CODE:CODE\n"
      "        NOP\n"
      "        ANOTE \";\t\t// Fall through to label tail\"\n"
      "        NOP\n"
      "        ANOTE 'second'");
  EXPECT_EQ(recorder.Take(), Messages{});
  ASSERT_EQ(output.parts.size(), 1u);
  EXPECT_EQ(output.parts[0]->log,
            (Calls{"emit 0", "statement 15 0:1-0:11", "emit 1", "annotation ;\t\t// Fall through to label tail",
                   "statement 15 0:1-0:11", "emit 1", "annotation second"}));
}

TEST_F(StandaloneOutputTest, OnlyAQuotedTextIsANote) {
  Assemble("; wrong\n        RSEG CODE:CODE\n        ANOTE 1");
  EXPECT_EQ(recorder.Take(), Messages{"As001 Invalid syntax"});
  const std::vector<AcAsmListItem*>& items = Core().AsmList().Items();
  EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                           [](const AcAsmListItem* item) { return dynamic_cast<const AdAnnotation*>(item); }));
}

TEST_F(StandaloneOutputTest, FunctionsFindTheirLabelsAndFramesInTheOutputParts) {
  const Calls calls = Write(
      "; functions\n"
      "        RSEG CSTACK:DATA\n"
      "        RSEG CODE:CODE\n"
      "        NOP\n"
      "f:      NOP\n"
      "        FUNCTION f, 3\n"
      "        ARGFRAME CSTACK, 2, STACK\n"
      "        FUNCALL f\n"
      "        LOCFRAME CSTACK, 4, STACK");
  EXPECT_EQ(recorder.Take(), Messages{});
  // The function's label is defined where it stands; the function comes at the module's end.
  EXPECT_EQ(calls, (Calls{"part CSTACK kind 1 type 3 order 0 root 1 alloc 1 weak 0 align 0 start 0",
                          "part CODE kind 1 type 1 order 0 root 1 alloc 1 weak 0 align 0 start 0", "local f",
                          "label f in part 1 at 1", "function f in 1 (part 1) at 1 arguments 0:2@0 locals",
                          "attributes f 3", "calls in 1 (part 1) to ? arguments 0:2@0 locals 0:4@0"}));
}

TEST_F(StandaloneOutputTest, EachModuleBeginsTheOutputPartsOfItsOwnItems) {
  const Calls calls = Write(
      "; modules\n"
      "        MODULE first\n"
      "        RSEG CODE:CODE\n"
      "one:    NOP\n"
      "        ENDMOD\n"
      "        MODULE second\n"
      "        RSEG DATA:DATA\n"
      "        DC8 1\n"
      "        RSEG CODE:CODE\n"
      "two:    NOP\n"
      "        ENDMOD");
  EXPECT_EQ(recorder.Take(), Messages{});
  // A module's parts are its own: the second module's CODE begins a part of its own.
  EXPECT_EQ(calls, (Calls{"part CODE kind 1 type 1 order 0 root 1 alloc 1 weak 0 align 0 start 0", "local one",
                          "label one in part 0 at 0",
                          "part DATA kind 1 type 3 order 0 root 1 alloc 1 weak 0 align 0 start 0",
                          "part CODE kind 1 type 1 order 0 root 1 alloc 1 weak 0 align 0 start 0", "local two",
                          "label two in part 2 at 0"}));
  EXPECT_EQ(parts.Count(), 3);
}

TEST_F(StandaloneOutputTest, AWeakPublicMakesItsPartWeak) {
  const Calls calls = Write("; weak\n        PUBWEAK maybe\n        RSEG CODE:CODE\nmaybe:  NOP");
  EXPECT_EQ(recorder.Take(), Messages{});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "part CODE kind 1 type 1 order 0 root 1 alloc 1 weak 1 align 0 start 0");
}

TEST_F(StandaloneOutputElfTest, SectionAttributesReachTheOutputPart) {
  const Calls calls = Write(
      "; sections\n"
      "        EXTERN far\n"
      "        SECTION .text:CODE\n"
      "        SECTION_TYPE 1, 6\n"
      "code:   NOP\n"
      "        SECTION .note:DATA:NOALLOC\n"
      "        SECTION_GROUP code\n"
      "        SECTION_LINK code\n"
      "        SECTION_LINK far\n"
      "        NOP");
  EXPECT_EQ(recorder.Take(), Messages{"As059 Extern label 'far' not permitted here"});
  EXPECT_EQ(calls, (Calls{"part .text kind 1 type 1 order 0 root 1 alloc 1 weak 0 align 0 start 0 section 1/6",
                          "part .note kind 1 type 3 order 0 root 1 alloc 0 weak 0 align 0 start 0", "local code",
                          "label code in part 0 at 0", "group code of part 1", "link code of part 1"}));
}

}  // namespace
