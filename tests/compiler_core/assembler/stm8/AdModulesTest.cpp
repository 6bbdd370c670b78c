// The module directives of whole sources: modules opened, ended and written by the object-code
// pass, the reports of modules out of order and of what ELF cannot carry, END ending the
// source, and runtime-model attributes that must agree. Texts open with a comment line: their
// first word is read as an operation.
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AdModules.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;
using Calls = std::vector<std::string>;

class AdModulesTest : public AsLineAssembler {
protected:
  explicit AdModulesTest(bool elf = false) : AsLineAssembler(elf, true) {}

  AcModuleHandler& Modules() { return Core().ModuleHandler(); }
  // The object-code pass over the text's items.
  Calls Write(const std::string& text) {
    Assemble(text);
    AcProcessAssembler pass;
    pass.Run(Core().AsmList().Items(), writer, writer);
    return writer.Take();
  }

  RecordingWriter writer;
};

class AdModulesElfTest : public AdModulesTest {
protected:
  AdModulesElfTest() : AdModulesTest(true) {}
};

TEST_F(AdModulesTest, EachModuleIsWrittenFromItsDirectiveToItsEnd) {
  EXPECT_EQ(Write("; two\n MODULE first(7)\n NOP\n ENDMOD\n NAME second\n NOP\n ENDMOD start\nstart: NOP"),
            (Calls{"begin phase 3", "flag 1", "numbered 7", "record first phase 4", "kind 0", "end first",
                   "begin phase 3", "flag 1", "numbered 0", "record second phase 4", "kind 1", "entry start 0",
                   "end last"}));
  EXPECT_EQ(recorder.Take(), Messages{});
  // The first directive names the default module; LIBRARY modules are library modules too.
  ASSERT_EQ(Modules().Count(), 2);
  EXPECT_EQ(Modules().Info(0).Name(), "first");
  EXPECT_EQ(Modules().Kind(0), 2);
  EXPECT_EQ(Modules().Kind(1), 1);
}

TEST_F(AdModulesTest, ModulesOutOfOrderAreReportedAndMended) {
  // A module left open is ended before the next one begins.
  Write("; unended\n MODULE one\n NOP\n LIBRARY two\n NOP");
  EXPECT_EQ(recorder.Take(), Messages{"As026 End-of-module missing"});
  std::vector<std::string> kinds;
  for (AcAsmListItem* item : Core().AsmList().Items())
    kinds.push_back(dynamic_cast<AdModule*>(item) ? "module" : dynamic_cast<AdEndmod*>(item) ? "endmod" : "other");
  EXPECT_EQ(kinds, (std::vector<std::string>{"module", "other", "endmod", "module", "other"}));
  EXPECT_EQ(Modules().Count(), 2);
  // A second end of one module is inactive.
  Assemble("; twice\n ENDMOD\n ENDMOD");
  EXPECT_EQ(recorder.Take(), Messages{"As006 END before start of module"});
  EXPECT_TRUE(Core().AsmList().Items().back()->Skip());
}

TEST_F(AdModulesTest, AModuleNumberOutsideAByteCountsAsZero) {
  Assemble("; big\n MODULE m(300)");
  EXPECT_EQ(recorder.Take(),
            Messages{"As025 Limit exceeded: Allowed range is 0 - 0xff (0 - 255), value is 0x12c (300)"});
  EXPECT_EQ(Modules().Argument(0), 0);
}

TEST_F(AdModulesTest, NothingAfterEndIsRead) {
  EXPECT_EQ(Bytes("; end\n NOP\n END 0x8000\n NOP\n this is not read"), "9D");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_TRUE(Modules().Info(0).HasEntry());
  EXPECT_EQ(Modules().Info(0).EntryPoint().value, 0x8000);
}

TEST_F(AdModulesTest, RuntimeModelAttributesMustAgree) {
  // A one-character literal counts as its code.
  Assemble("; model\n RTMODEL \"model\", \"a\"\n RTMODEL 'model', \"a\"\n RTMODEL \"model\", \"b\"\n RTMODEL \"c\", 'x'");
  for (AcAsmListItem* item : Core().AsmList().Items()) item->ModuleEnd(output);
  EXPECT_EQ(recorder.Take(), Messages{"As051 Invalid redefinition of runtime model attribute 'model' (was 'a' "
                                      "previously)"});
  EXPECT_EQ(output.runtimeModel, (std::map<std::string, std::string>{{"model", "a"}, {"c", "120"}}));
}

TEST_F(AdModulesElfTest, ElfCarriesOneProgramModuleWithoutNumbersOrStartAddresses) {
  Parse("; elf\n LIBRARY lib\n ENDMOD\n NAME m(1)\n ENDMOD\n MODULE n\n END start");
  EXPECT_EQ(recorder.Take(),
            (Messages{"As083 Library module not supported in ELF mode.",
                      "As078 Directive ENDMOD not supported in ELF mode.",
                      "As082 Library specification not supported in ELF mode.",
                      "As084 Multiple modules not supported in ELF mode.",
                      "As078 Directive ENDMOD not supported in ELF mode.",
                      "As084 Multiple modules not supported in ELF mode.",
                      "As080 Directive END with start address illegal in ELF mode."}));
  for (int32_t n = 0; n < Modules().Count(); ++n) EXPECT_EQ(Modules().Kind(n), 1) << n;
}

}  // namespace
