// The assembler output file line by line: segment lines in both object formats, ELF section
// attributes with their #define block, declarations, the module's end, and the stops.
#include "compiler_core/output/listing/OgAssemblerListingFilter.h"

#include "compiler_core/output/encoding/KbToIndex.h"
#include "compiler_core/output/generator/OgNameHandler.h"

#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "tests/compiler_core/output/generator/PartTables.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "tests/compiler_core/output/generator/LabelTableSupport.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

// Each test fills the tables and settings first and then calls Write. The filter receives them in
// its constructor, so a changed setting or quoter takes effect with the next Write, and one test
// can compare several forms of the same module.
struct AsmFile : testing::Test {
  PartTables tables;
  // Being a sorted map, it decides the order of the RTMODEL lines: "__code_model" comes before
  // "__core" whatever the order of insertion.
  std::map<std::string, std::string> runtimeModel;
  ListingHeaderStyle header;
  // Null unless a test sets it; the object it points to belongs to that test and must outlive its
  // calls to Write.
  const OgAssemblerInterface* quoter = nullptr;

  // The file as the filter writes it, from the line after its header block.
  std::string Write(const std::function<void(OgAssemblerListingFilter&)>& calls, bool fullForm = true) {
    // The filter lives in an inner scope, so its destructor has run before the text is read. That
    // matters because it holds text back: a #define block, for example, stands ahead of the
    // section line that called for it.
    std::ostringstream out;
    { OgAssemblerListingFilter filter(fullForm, false, false, 8, &tables.labels, tables.functions, quoter,
                                      tables.settings, runtimeModel, header, out);
      calls(filter); }
    const std::string text = out.str();
    // The header is formatted again just for its length; its content is not compared. An output
    // shorter than the header would make substr throw.
    return text.substr(ListingHeader::Format(header).size());
  }
};

// The body section is written after the declarations and one empty line.
constexpr const char* kNoDeclarations = "\n";

// Alignment is written as a power of two: 1, 2 and 4 give (0), (1) and (2), and 0 gives no
// parentheses. Order 0 is left unnamed, 2 is REORDER, and 1 is SORT outside ELF but REORDER in
// ELF.
TEST_F(AsmFile, SegmentLinesShowTypeOrderRootAndAlignment) {
  struct Case {
    bool elf;
    uint32_t alignment;
    int32_t order, root, type;
    const char* line;
  } cases[] = {
      {false, 0, 0, 0, 1, "        RSEG CODE:CODE:NOROOT"},
      {false, 1, 1, 1, 3, "        RSEG CODE:DATA:SORT:ROOT(0)"},
      {false, 2, 2, 0, 2, "        RSEG CODE:CONST:REORDER:NOROOT(1)"},
      {false, 4, 0, 0, 16, "        RSEG CODE:REGISTER:NOROOT(2)"},
      {true, 1, 1, 0, 1, "        SECTION CODE:CODE:REORDER:NOROOT(0)"},
      {true, 1, 0, 1, 1, "        SECTION CODE:CODE:ROOT(0)"},
  };
  for (const Case& c : cases) {
    tables.settings.SetElfOutput(c.elf);
    OgNormalSegmentPart part("CODE", c.alignment, c.type, 0, c.order, c.root);
    // The flags follow the type, because a part whose flags differ from it, such as writable code
    // in ELF, gets a further SECTION_TYPE line.
    part.MarkExecutable(c.type == 1);
    part.MarkWritable(c.type == 3);
    EXPECT_EQ(Write([&](auto& f) { EXPECT_TRUE(f.BeginRelocSegment(part, c.alignment, c.order, c.root, false)); }),
              std::string(kNoDeclarations) + "\n" + c.line + "\n")
        << c.line;
  }
}

TEST_F(AsmFile, AbsoluteAndCommonPartsOutsideElf) {
  // The start address is written in hexadecimal with a leading zero and an H, 0x5000 as 05000H.
  // The common part's offset of 4 becomes a decimal ORG line of its own after the segment line.
  OgAbsoluteSegmentPart absolute("REGS", 0x5000, 3, 0, 1);
  OgCommonSegmentPart common("SHARED", 2, 4, 3, 0, 0);
  EXPECT_EQ(Write([&](auto& f) {
              EXPECT_TRUE(f.BeginAbsSegment(absolute, 0x5000, 1, false));
              EXPECT_TRUE(f.BeginCommonSegment(common, 2, 4, 0, false));
            }),
            "\n\n        ASEGN REGS:DATA:ROOT,05000H\n"
            "\n        COMMON SHARED:DATA:NOROOT(1)\n        ORG 4\n");
}

TEST_F(AsmFile, AFrameKindsPartIsDeclaredButWritesNoSegmentLine) {
  OgNormalSegmentPart stack("CSTACK", 1, 3, 0, 2, 0);
  // Registering the part as a frame kind is what suppresses its line in the body. NestedOutput
  // puts the RSEG line among the declarations, and BeginRelocSegment still returns true although
  // it writes nothing.
  tables.functions.CheckNotDone().AddStackFrameKind(stack, OgCfiFrameRef());
  EXPECT_EQ(Write([&](auto& f) {
              f.NestedOutput(stack, true);
              EXPECT_TRUE(f.BeginRelocSegment(stack, 1, 2, 0, false));
            }),
            "        RSEG CSTACK:DATA:REORDER:NOROOT(0)\n\n");
}

TEST_F(AsmFile, ElfWithoutAbsoluteSectionsWritesNoAbsolutePart) {
  tables.settings.SetElfOutput(true);
  OgAbsoluteSegmentPart absolute("REGS", 0x5000, 3, 0, 1);
  // The false result tells the caller that the part was not begun; the file then holds nothing but
  // the empty line after the declarations.
  EXPECT_EQ(Write([&](auto& f) { EXPECT_FALSE(f.BeginAbsSegment(absolute, 0x5000, 1, false)); }), kNoDeclarations);
}

TEST_F(AsmFile, AWritableCodePartGetsItsSectionTypeAndTheDefines) {
  tables.settings.SetElfOutput(true);
  OgNormalSegmentPart part("RAMCODE", 1, 1, 0, 2, 0);
  part.MarkExecutable(true);
  part.MarkWritable(true);
  // Type 0 gives UNTYPED, and the missing allocation adds NOALLOC. This second section needs no
  // SECTION_TYPE line and adds nothing to the #define block.
  OgNormalSegmentPart unallocated("NOTES", 0, 0, 0, 0, 0);
  unallocated.SetNotAllocated();
  EXPECT_EQ(Write([&](auto& f) {
              f.BeginRelocSegment(part, 1, 2, 0, false);
              f.BeginRelocSegment(unallocated, 0, 0, 0, false);
            }),
            "        #define SHT_PROGBITS 0x1\n"
            "        #define SHF_WRITE 0x1\n"
            "        #define SHF_EXECINSTR 0x4\n"
            "\n\n"
            "\n        SECTION RAMCODE:CODE:REORDER:NOROOT(0)\n"
            "        SECTION_TYPE SHT_PROGBITS, SHF_WRITE | SHF_EXECINSTR\n"
            "\n        SECTION NOTES:UNTYPED:NOALLOC:NOROOT\n");
}

// A label without a part is a constant and gets an EQU line, its name padded to 8 columns: "abc"
// takes five blanks, "abcdefg" one. The label x shares its name with a register, so it is put in
// backquotes even though no quoter is set.
TEST_F(AsmFile, DeclarationsEquLinesAndRegisterNames) {
  OgAsmLabelConcrete& abc = *tables.labels.PublicLabel("abc", false);
  OgAsmLabelConcrete& abcdefg = *tables.labels.PublicLabel("abcdefg", false);
  OgAsmLabelConcrete& x = *tables.labels.PublicLabel("x", false);
  EXPECT_EQ(Write([&](auto& f) {
              f.DeclarePublic(abc, std::nullopt, nullptr, 5, {}, true, false, 0);
              f.DeclarePublic(abcdefg, std::nullopt, nullptr, 5, {}, true, false, 0);
              f.DefineLabel(x);
            }),
            "        PUBLIC abc\nabc     EQU 5\n        PUBLIC abcdefg\nabcdefg EQU 5\n\n`x`:\n");
}

// A public label's directive says how its part is weak: MULTWEAK in a part several modules
// define, PUBWEAK in a weak part outside ELF (in ELF the part's group says it) or for a weak
// label.
TEST_F(AsmFile, APublicLabelsDirectiveFollowsItsPartsWeakness) {
  struct Case {
    bool elf;
    int32_t weakness;
    bool weakLabel;
    const char* line;
  } cases[] = {
      {true, 0, false, "        PUBLIC f\n"},       {true, 1, false, "        PUBLIC f\n"},
      {false, 1, false, "        PUBWEAK f\n"},      {true, 0, true, "        PUBWEAK f\n"},
      {true, 2, false, "        MULTWEAK f\n"},     {false, 2, false, "        MULTWEAK f\n"},
  };
  OgAsmLabelConcrete& f = *tables.labels.PublicLabel("f", false);
  for (const Case& c : cases) {
    tables.settings.SetElfOutput(c.elf);
    // The weakness is fixed when the part is built, so each case needs a new part. The label can
    // be shared, because each Write declares it in a file of its own.
    OgNormalSegmentPart part("CODE", 1, 1, c.weakness, 2, 0);
    EXPECT_EQ(Write([&](auto& file) { file.DeclarePublic(f, std::nullopt, &part, 0, {}, true, c.weakLabel, 0); }),
              std::string(c.line) + "\n")
        << c.line << " weakness " << c.weakness << (c.elf ? " ELF" : " KOBIN");
  }
}

// The label is defined without a DeclarePublic before it, and its symbol's name then appears as a
// comment. The label x in the test above is not declared either, but it was made from a bare name
// and gets no such line.
TEST_F(AsmFile, ASymbolDeclaredNowhereIsDescribedBeforeItsLabel) {
  TestSymbolFacts facts;
  facts.name = "nowhere";
  facts.external = facts.definedHere = true;
  TestSymbol symbol(facts);
  OgAsmLabelConcrete& label = *tables.labels.LabelForSymbol(symbol);
  EXPECT_EQ(Write([&](auto& f) { f.DefineLabel(label); }), "\n// nowhere\nnowhere:\n");
}

TEST_F(AsmFile, LinesAreIndentedUnlessTheyBringTheirOwnOrAreComments) {
  // The flag says that the text may bring its own indentation. Even then a line is left as it is
  // only when it starts with a blank, a tab or a comment, so both lines of "NOP\nNOP" are
  // indented. An empty text still gets its 8 blanks.
  const TextDataItem plain("NOP", false), empty("", false), blank(" LD A, #1", true), tab("\tRET", true),
      comment("// kept", true), twoLines("NOP\nNOP", true);
  EXPECT_EQ(Write([&](auto& f) {
              for (const TextDataItem* line : {&plain, &empty, &blank, &tab, &comment, &twoLines}) f.Bytes(*line, 1);
            }),
            "\n        NOP\n        \n LD A, #1\n\tRET\n// kept\n        NOP\n        NOP\n");
}

TEST_F(AsmFile, ModuleHeaderAndEndForms) {
  runtimeModel = {{"__core", "stm8"}, {"__code_model", "small"}};
  OgAsmLabelConcrete& entry = *tables.labels.PublicLabel("start", false);
  // The true passed to BeginModule and EndModule gives NAME and END, the false further down MODULE
  // and ENDMOD.
  const std::string full = Write([&](auto& f) {
    f.BeginModule("m", true);
    f.EndModule(true, true, &entry, 3);
  });
  EXPECT_EQ(full, "        NAME m\n\n        RTMODEL \"__code_model\", \"small\"\n"
                  "        RTMODEL \"__core\", \"stm8\"\n\n\n\n        END start + 3\n");
  // The offset is unsigned but written as a signed number, so 0xFFFFFFFD comes out as "- 3". The
  // runtime model is still filled, yet this short form has no RTMODEL lines.
  EXPECT_EQ(Write([&](auto& f) {
              f.BeginModule("m", false);
              f.EndModule(false, true, &entry, static_cast<uint32_t>(-3));
            }, false),
            "        MODULE m\n\n\n\n        ENDMOD start - 3\n");
}

// f, defined in CODE, calls the external g once; frames on a stack and a static overlay.
struct CallingModule {
  // The parts are members because the tables are given references to them, so the module has to
  // live as long as the tables are used for writing.
  OgNormalSegmentPart stack{"CSTACK", 1, 3, 0, 2, 0}, overlay{"OVERLAY", 1, 3, 0, 2, 0}, code{"CODE", 1, 1, 0, 2, 0};
  OgAsmLabelConcrete* f;
  OgAsmLabelConcrete* g;

  // The order in which the frame kinds are added gives the size lists their meaning: the first
  // entry is for CSTACK, the second for OVERLAY. All records have to be added before Done closes
  // the tables.
  explicit CallingModule(PartTables& tables, const std::string& caller = "f", const std::string& callee = "g") {
    OgModuleFunctions& functions = tables.functions.CheckNotDone();
    functions.AddStackFrameKind(stack, OgCfiFrameRef());
    functions.AddStaticOverlayFrameKind(overlay, OgCfiFrameRef());
    f = tables.labels.PublicLabel(caller, false);
    g = tables.labels.CalledExternLabel(callee, false);
    OgFunctionRecord record;
    record.label = f;
    record.args = {2};
    // Locals of 6 on the stack and 3 in the overlay, which become the two LOCFRAME lines under f.
    // The argument list has one entry, so there is an ARGFRAME line for CSTACK alone.
    record.locMax = {6, 3};
    functions.DeclareFunction(record, &code, 0);
    functions.AddCalledFunction(*g);
    functions.AddCall(OgCallRecord{f, {4}, DiCall::NewToLabel(g->AsCallLabel(), nullptr), {2}}, &code, 4);
    functions.SetFdef(*f, 0x10);
    tables.functions.Done();
  }
  // This just replays calls on the given filter and leaves the tables alone, so one module can be
  // written several times under different settings.
  void Write(OgAssemblerListingFilter& file) {
    file.DeclareExternal(*g, 0, {}, false);
    file.DeclarePublic(*f, std::nullopt, &code, 0, {}, true, false, 0);
    // kNoSize leaves out the overlay's LOCFRAME line, so this call shows the stack's 4 alone.
    file.FunctionCalls(f, {4, OgFunctionRecord::kNoSize}, g, {2});
    // Without a callee the line names the caller only, and the empty argument list gives no
    // ARGFRAME line.
    file.FunctionCalls(f, {4}, nullptr, {});
  }
};

TEST_F(AsmFile, FunctionFrameAndCallLinesOutsideElfOnly) {
  CallingModule module(tables);
  EXPECT_EQ(Write([&](auto& f) { module.Write(f); }),
            "        EXTERN g\n        FUNCTION g,00H\n        ARGFRAME CSTACK, 2, STACK\n"
            "        PUBLIC f\n        FUNCTION f,021010H\n        ARGFRAME CSTACK, 2, STACK\n"
            "        LOCFRAME CSTACK, 6, STACK\n        LOCFRAME OVERLAY, 3, STATIC\n"
            "\n"
            "        FUNCALL f, g\n        LOCFRAME CSTACK, 4, STACK\n        ARGFRAME CSTACK, 2, STACK\n"
            "        FUNCALL f\n        LOCFRAME CSTACK, 4, STACK\n");
  // The short form drops the function, frame and call lines even outside ELF; the declarations
  // remain.
  EXPECT_EQ(Write([&](auto& f) { module.Write(f); }, false), "        EXTERN g\n        PUBLIC f\n\n");
  tables.settings.SetElfOutput(true);
  EXPECT_EQ(Write([&](auto& f) { module.Write(f); }), "        EXTERN g\n        PUBLIC f\n\n");
  // With call-graph output the calls are call frame lines; with no block pending they name
  // the caller.
  tables.settings.SetElfFlagB();
  EXPECT_EQ(Write([&](auto& f) { module.Write(f); }),
            "        EXTERN g\n        PUBLIC f\n\n          CFI FunCall f g\n          CFI FunCall f\n");
}

// The word is the one the object's function records carry: the routine's own attributes too.
TEST_F(AsmFile, FunctionWordCarriesTheRoutinesAttributes) {
  TestSymbolFacts facts;
  facts.name = "r";
  facts.external = facts.definedHere = facts.root = true;
  TestFunction routine(facts);
  OgNormalSegmentPart code{"CODE", 1, 1, 0, 2, 0};
  OgAsmLabelConcrete& r = *tables.labels.LabelForSymbol(routine);
  // The record is given a label and nothing else, unlike the one in CallingModule, and no SetFdef
  // follows. The symbol is passed once more with the declaration.
  OgFunctionRecord record;
  record.label = &r;
  tables.functions.CheckNotDone().DeclareFunction(record, &code, 0);
  tables.functions.Done();
  const std::string full =
      Write([&](auto& f) { f.DeclarePublic(r, std::nullopt, &code, 0, {"", &routine}, true, false, 0); });
  EXPECT_NE(full.find("        FUNCTION r,020H\n"), std::string::npos) << full;
}

// Every line that names a label names it as the assembler's quoter writes it, as the
// instruction text does; the module name too.
TEST_F(AsmFile, QuotedNamesInEveryDirectiveThatNamesALabel) {
  // The names contain blanks, so a directive that bypasses the quoter shows up as a bare name in
  // the expected text.
  SpaceQuoter spaces;
  quoter = &spaces;
  CallingModule module(tables, "f 1", "g 2");
  OgAsmLabelConcrete& value = *tables.labels.PublicLabel("v 3", false);
  // The quotes count towards the width of the EQU column: `v 3` has 5 characters and takes three
  // blanks. An entry offset of 0 leaves the END line without a "+ 0".
  EXPECT_EQ(Write([&](auto& f) {
              f.BeginModule("m 0", true);
              module.Write(f);
              f.DeclarePublic(value, std::nullopt, nullptr, 5, {}, true, true, 0);
              f.DefineLabel(*module.f);
              f.EndModule(true, true, module.f, 0);
            }, false),
            "        NAME `m 0`\n\n        EXTERN `g 2`\n        PUBLIC `f 1`\n        PUBWEAK `v 3`\n"
            "`v 3`   EQU 5\n\n`f 1`:\n\n        END `f 1`\n");
  // The short form above has no function or call lines, so the full form is needed for these, and
  // ELF with call-graph output for the CFI line.
  const std::string full = Write([&](auto& f) { module.Write(f); });
  EXPECT_NE(full.find("        FUNCTION `g 2`,00H\n"), std::string::npos) << full;
  EXPECT_NE(full.find("        FUNCTION `f 1`,021010H\n"), std::string::npos) << full;
  EXPECT_NE(full.find("        FUNCALL `f 1`, `g 2`\n"), std::string::npos) << full;
  tables.settings.SetElfOutput(true);
  tables.settings.SetElfFlagB();
  EXPECT_NE(Write([&](auto& f) { module.Write(f); }).find("          CFI FunCall `f 1` `g 2`\n"), std::string::npos);
}

// KOBIN objects that name symbols by their source names: a label whose name hangs under
// another entry gets a SYMBOL line, and so does that entry; an external with such a name is
// declared after the names. Only a C++ module is kept from being assembled, since a C
// module's functions are named with their types too.
TEST_F(AsmFile, TheNamesPassNamesWhatTheLabelsStandFor) {
  tables.functions.Done();
  tables.settings.SetKobinVersion(1);
  auto facts = [](const char* name, bool external) {
    TestSymbolFacts facts;
    facts.name = name;
    facts.external = external;
    return facts;
  };
  TestSymbol external(facts("ext", true));
  TestFunction function(facts("f", true));
  TestSymbol own(facts("own", false));
  // Both external labels are built directly instead of through the label table; their symbols are
  // passed along with each declaration.
  OgAsmLabelConcrete ext("ext", nullptr, OgAsmLabelConcrete::kExternal);
  OgAsmLabelConcrete f("f", nullptr, OgAsmLabelConcrete::kExternal);
  OgAsmLabelConcrete& ownLabel = *tables.labels.PublicLabel("own_1", false);
  OgNormalSegmentPart data("DATA", 0, 3, 0, 0, 0);
  // The end of the declarations of externals, then the public.
  const std::string declarations = "\n        PUBLIC own_1\n";
  // The symbol "own" is not external, so it hangs under the <internal> entry, which has to be
  // written first because the line for own_1 refers to it. The externals are declared before the
  // public in the calls below, yet appear after these names.
  const std::string body =
      "?<Name <internal> 3> SYMBOL \"<internal>\"\n"
      "own_1               SYMBOL \"own\", ?<Name <internal> 3>\n"
      "\n"
      "        EXTERN ext\n"
      "        EXTERN f\n\n";
  const std::string note =
      "        ERROR\n"
      "//NOTE: This module defines or uses C++ features that are not\n"
      "//      accessible from assembler code. Assembling this file will\n"
      "//      not produce an equivalent object file to the one produced\n"
      "//      by the C++ compiler.\n\n";
  // A stub that gives every type the same index; the number does not appear in the expected text.
  struct FunctionTypes final : KbToTypeIndex {
    uint32_t TypeIndex(const PaType*) const override { return 7; }
  } types;
  for (bool cplusplus : {false, true}) {
    // A new handler for each round keeps names entered by the first file out of the second. It is
    // declared before the filter and so outlives it.
    OgNameHandler names(&types);
    std::ostringstream out;
    {
      // The filter is built here because Write has no way to pass a name handler or the C++ flag.
      // As in Write, the scope ends before the text is compared.
      OgAssemblerListingFilter filter(true, false, false, 8, &tables.labels, tables.functions, quoter, tables.settings,
                                      runtimeModel, header, out, &names, cplusplus);
      filter.DeclareExternal(ext, 0, {"", &external}, false);
      filter.DeclareExternal(f, 1, {"", &function}, false);
      filter.EndDeclarations();
      filter.DeclarePublic(ownLabel, std::nullopt, &data, 0, {"", &own}, true, false, 0);
      filter.EndSegmentPart();
    }
    EXPECT_EQ(out.str().substr(ListingHeader::Format(header).size()),
              (cplusplus ? note : "") + declarations + "\n" + body)
        << cplusplus;
  }
}

TEST_F(AsmFile, UnknownFormsStopWithStatusThree) {
  // In this style the child process runs the test binary anew up to the checked statement instead
  // of going on from a plain fork. What a stopped filter leaves behind therefore stays out of this
  // process.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  OgNormalSegmentPart part("CODE", 0, 1, 0, 3, 0);
  EXPECT_EXIT(RunAsTheCompiler([&] { Write([&](auto& f) { f.BeginRelocSegment(part, 0, 3, 0, false); }); }),
              testing::ExitedWithCode(3), "Unknown order type");
  // The part was built with order 3, but order 0 is passed and the report is about root type 2:
  // order and root are taken from the arguments.
  EXPECT_EXIT(RunAsTheCompiler([&] { Write([&](auto& f) { f.BeginRelocSegment(part, 0, 0, 2, false); }); }),
              testing::ExitedWithCode(3), "Unknown root type");
  // The type, in contrast, is not an argument of BeginRelocSegment and comes from the part, so an
  // unknown one needs a part of its own.
  OgNormalSegmentPart odd("ODD", 0, 17, 0, 0, 0);
  EXPECT_EXIT(RunAsTheCompiler([&] { Write([&](auto& f) { f.BeginRelocSegment(odd, 0, 0, 0, false); }); }),
              testing::ExitedWithCode(3), "Unknown segment type: 17");
  tables.functions.Done();
  OgAsmLabelConcrete& leaf = *tables.labels.PublicLabel("leaf", false);
  EXPECT_EXIT(RunAsTheCompiler([&] { Write([&](auto& f) { f.DoNoCall(leaf, {}, false); }); }),
              testing::ExitedWithCode(3), "OgAssemblerListingFilter::Impl::DoNoCall");
}

}  // namespace
