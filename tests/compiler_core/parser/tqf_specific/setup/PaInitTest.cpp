// The front-end setup state: the checks of the recording operations, the completion checks
// in their order, and the adapter hook's helpers for sources, lists and texts.
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/misra/CfmSuite.h"
#include "compiler_core/driver/SuInputFiles.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaSubSystem.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>

namespace {

class NoChecks final : public CfmSuiteCollection {
public:
  bool IsCheckImplemented(int32_t) const override { return true; }
};

// Answers the structure code question itself; every other question keeps its generic answer.
class Control final : public PaTargetControl {
public:
  std::optional<StructureCode> StructureTypeCode(PaType*) override { return StructureCode{7, "seven"}; }
};

class PaInitTest : public testing::Test {
protected:
  PaInit setup{hook, dialect, language, library, suites, 0};

  // A complete description, leaving out the named steps.
  void Describe(const std::set<std::string>& skip = {}) { Describe(setup, skip); }
  void Describe(PaInit& setup, const std::set<std::string>& skip) {
    auto step = [&](const char* name, const std::function<void()>& action) {
      if (!skip.count(name)) action();
    };
    step("char", [&] { setup.InitChar("char", &s8, &u8, 1, 2, 1, 1, 41, false); });
    step("integers", [&] {
      setup.InitInteger("short int", &s16, &u16, 3, 4, 2, 1, 40);
      setup.InitInteger("int", &s16, &u16, 3, 4, 2, 1, 40);
      setup.InitInteger("long int", &s32, &u32, 5, 6, 4, 1, 38);
    });
    step("long long", [&] { setup.InitInteger("long long int", &s32, &u32, 5, 6, 4, 1, 38); });
    step("floats", [&] {
      setup.InitFloat("float", &s32, 8, 4, 1);
      setup.InitFloat("double", &s32, 8, 4, 1);
    });
    step("long double", [&] { setup.InitFloat("long double", &s32, 8, 4, 1); });
    step("float flags", [&] { setup.InitFloat(false, false); });
    step("va", [&] { setup.VaArgumentHandling(true, 1, true); });
    step("void", [&] { setup.SetVoidTypeNumber(16); });
    setup.SetUnionTypeNumber(17);
    setup.SetStructTypeNumber(18);
    setup.SetFunctionTypeNumber(19);
    setup.SetArrayTypeNumber(20);
    step("shift", [&] { setup.InitShiftCount("unsigned char"); });
    step("memories", [&] { setup.SetDefaultPointerMemories(5, 3); });
    step("intptr", [&] { setup.InitIntPtrT("short int"); });
    step("jmpbuf", [&] { setup.InitJmpBuf("unsigned char", 29); });
    step("control", [&] { setup.SetTargetControl(&control); });
    step("tid", [&] { setup.SetTid(0x3800); });
    step("version", [&] { setup.SetVersion(1, 40, 1, 106); });
  }

  ClAny hook, dialect, language, library;
  NoChecks suites;
  Control control;
  SsIntegralType s8{8, true}, u8{8, false}, s16{16, true}, u16{16, false}, s32{32, true}, u32{32, false};
};

TEST_F(PaInitTest, ACompleteDescriptionCompletes) {
  Describe();
  setup.Initialize();
  EXPECT_TRUE(setup.IsComplete());
  EXPECT_EQ(setup.Description().tidText, "0x3800");
  EXPECT_EQ(setup.TypeName(4), "unsigned short int");
  EXPECT_EQ(setup.TypeName(2), "unsigned char");
  EXPECT_EQ(setup.TypeName(16), "void");
  EXPECT_EQ(setup.TypeName(99), "Parst99");
}

// The completed setup installs the one target entry over its control, which forwards what the
// control answers and otherwise gives the generic answers.
TEST_F(PaInitTest, CompletionInstallsTheTargetEntry) {
  PaTargetStuff::Uninstall();
  EXPECT_NE(StopReport([] { PaTargetStuff::Instance(); }).find("PaTargetStuff asked before"), std::string::npos);
  Describe();
  setup.Initialize();
  ASSERT_TRUE(PaTargetStuff::IsInstalled());
  PaTargetStuff& target = PaTargetStuff::Instance();
  EXPECT_EQ(target.StructureTypeCode(nullptr)->code, 7);
  std::string directory;
  target.IncludeDirectory("/opt/kv/bin", directory);
  EXPECT_EQ(directory, "/opt/kv/bin/../inc");
  EXPECT_EQ(target.MemoryAttributeConversion(5, 5), 1u);
  EXPECT_EQ(target.MemoryAttributeConversion(5, 6), 0u);
  EXPECT_EQ(target.MemoryAttributeType(nullptr, 5, nullptr), nullptr);
  EXPECT_TRUE(target.RoutineTypeQuery(nullptr));
  EXPECT_TRUE(target.LibraryNames(0).empty());
  PaTargetStuff::Uninstall();
}

TEST_F(PaInitTest, CompletionChecksInOrder) {
  struct Case {
    std::set<std::string> skip;
    const char* report;
  };
  for (const Case& c : std::vector<Case>{
           {{"char", "va"}, "[PaInit - Initialize]: Char not initialized"},
           {{"va"}, "[PaInit - Initialize]: VaArgumentHandling() not called"},
           {{"void", "shift"}, "[PaInit - void]: parst not OK"},
           {{"shift"}, "[PaInit - ShiftCount]: type not OK"},
           {{"memories"}, "[PaInit - Initialize]: Default data pointer memory not OK"},
           {{"intptr"}, "[PaInit - intptr_t]: type not OK"},
           {{"jmpbuf"}, "[PaInit - jmpbuf element type]: type not OK"},
           {{"long long"}, "[PaInit - Initialize]: All integers not initialized"},
           {{"long double"}, "[PaInit - Initialize]: All floats not initialized"},
           {{"float flags"}, "[PaInit - Initialize]: InitFloat(bool, bool) not called"},
           {{"control", "tid"}, "[PaInit - Initialize]: No PaTargetControl object"},
           {{"tid", "version"}, "[PaInit - Initialize]: __TID__ macro value not set"},
           {{"version"}, "[PaInit - Initialize]: __VER__ macro value not set"},
       }) {
    PaInit fresh(hook, dialect, language, library, suites, 0);
    Describe(fresh, c.skip);
    std::string report = StopReport([&] { fresh.Initialize(); });
    EXPECT_NE(report.find(c.report), std::string::npos) << report;
    EXPECT_FALSE(fresh.IsComplete());
  }
}

TEST_F(PaInitTest, WidthsAndSizesAreChecked) {
  Describe();
  setup.InitIntPtrT("unsigned short int");
  EXPECT_NE(StopReport([&] { setup.Initialize(); }).find("[PaInit]: intptr_t must be a signed type"),
            std::string::npos);
  PaInit narrow(hook, dialect, language, library, suites, 0);
  narrow.InitChar("char", &s8, &u8, 1, 2, 1, 1, 41, false);
  narrow.InitInteger("short int", &s32, &u32, 3, 4, 2, 1, 40);
  EXPECT_NE(StopReport([&] { narrow.Initialize(); }).find("VaArgumentHandling"), std::string::npos);
  narrow.VaArgumentHandling(true, 1, true);
  narrow.SetVoidTypeNumber(16);
  narrow.SetUnionTypeNumber(17);
  narrow.SetStructTypeNumber(18);
  narrow.SetFunctionTypeNumber(19);
  narrow.SetArrayTypeNumber(20);
  narrow.InitShiftCount("unsigned char");
  narrow.SetDefaultPointerMemories(5, 3);
  narrow.InitIntPtrT("short int");
  narrow.InitJmpBuf("unsigned char", 28);
  EXPECT_NE(StopReport([&] { narrow.Initialize(); })
                .find("PaInit - Size of 'short int' (16 bits) is not big enough to hold value (32 bits)"),
            std::string::npos);
}

TEST_F(PaInitTest, RecordingOperationsRefuseBadDescriptions) {
  struct Case {
    std::function<void(PaInit&)> action;
    const char* report;
  };
  for (const Case& c : std::vector<Case>{
           {[](PaInit& s) { s.InitInteger("int", nullptr, nullptr, 3, 4, 2, 1, 40); },
            "[PaInit - InitInteger]: Already initialized int"},
           {[](PaInit& s) { s.InitInteger("char", nullptr, nullptr, 3, 4, 2, 1, 40); },
            "[PaInit - InitInteger]: Initializing char here ?"},
           {[](PaInit& s) { s.InitChar("char", nullptr, nullptr, 1, 2, 3, 2, 0, false); },
            "char: size (3) must be an even multiple of alignment (2)"},
           {[](PaInit& s) { s.InitChar("chr", nullptr, nullptr, 1, 2, 1, 1, 0, false); }, "[PaInit - InitChar]: name not 'char'"},
           {[](PaInit& s) { s.InitChar("char", nullptr, nullptr, -1, 2, 1, 1, 0, false); }, "[PaInit - InitChar]: sparst not OK"},
           {[](PaInit& s) { s.InitFloat("quad", nullptr, 8, 4, 1); }, "[PaInit - InitFloat]: Unknown type"},
           {[](PaInit& s) { s.InitDataTypeAttr("x", 32, true, nullptr); }, "[PaInit - InitDataTypeAttr]: Too large attribute number"},
           {[](PaInit& s) { s.InitFunctionObjectAttr("x", 40, true, nullptr); },
            "[PaInit - InitFunctionObjectAttr]: Too large attribute number"},
           {[](PaInit& s) { s.InitDataMemoryAttr("__near", nullptr, 12, 2, 1, 5, true, "unsigned short int", true, ""); },
            "[PaInit - InitDataMemoryAttr]: Bad index-type"},
           {[](PaInit& s) { s.SetMinStructureAlignment(0); }, "[PaInit - SetMinStructureAlignment]: 0 alignment not allowed"},
           {[](PaInit& s) { s.InitShiftCount("char"); },
            "InitShiftCount: Cannot set internal types to 'char' - use 'signed char' or 'unsigned char' instead."},
           {[](PaInit& s) { s.InitObjectPragma("", 0, 0); }, "[PaInit - InitObjectPragma]: No name for object pragma"},
           {[](PaInit& s) { s.SetupIA64(""); }, "The prefix to SetupIA64 must have a size"},
           {[](PaInit& s) { s.SetupIA64("0123456789"); }, "The prefix to SetupIA64 must be less than 10 bytes"},
           {[](PaInit& s) { s.SetVersion(656, 0, 0, 0); }, "Major-version * 100 must be below 65535"},
           {[](PaInit& s) { s.SetVersion(1, 100, 0, 0); }, "Minor-version must be below 100"},
           {[](PaInit& s) { s.SetVersion(1, 'a', 0); }, "Subversion must be in [A,Z] or ' '"},
           {[](PaInit& s) { s.SetVersion(1, ' ', 0); }, "Version already set"},
           {[](PaInit& s) { s.InitPredefinedMacros("__KVCSTM8__", "2"); },
            "[PaInit - InitPredefinedMacros]: Already inserted this macro __KVCSTM8__"},
           {[](PaInit& s) { s.InitFixedPointOld(); },
            "FixedPoint types aren't allowed anymore. Use __zrn_generic to get overloading instead."},
       }) {
    PaInit fresh(hook, dialect, language, library, suites, 0);
    fresh.InitInteger("int", nullptr, nullptr, 3, 4, 2, 1, 40);
    fresh.SetVersion(1, 40, 1, 10106);
    fresh.InitPredefinedMacros("__KVCSTM8__", "1");
    std::string report = StopReport([&] { c.action(fresh); });
    EXPECT_NE(report.find(c.report), std::string::npos) << report;
  }
}

TEST_F(PaInitTest, AcceptedLimits) {
  setup.SetupIA64("stm8abi");
  EXPECT_EQ(setup.Description().abiPrefix, "stm8abi");
  setup.SetVersion(1, 40, 1, 10106);
  EXPECT_EQ(setup.Description().version, 140);
  EXPECT_EQ(setup.Description().subVersion, 1);
  EXPECT_EQ(setup.Description().buildNumber, 106);
  PaInit lettered(hook, dialect, language, library, suites, 0);
  lettered.SetVersion(140, ' ', 7);
  EXPECT_FALSE(lettered.Description().subVersion);
}

// Each attribute class numbers the target's attributes after its own built-in ones, up to
// the class's limit.
TEST_F(PaInitTest, AttributeNumbersFollowTheBuiltInOnes) {
  struct Case {
    void (PaInit::*add)(const std::string&, uint32_t, bool, const char*);
    PaAttributeClass which;
    uint32_t largest;
    const char* tag;
  };
  for (const Case& c : std::vector<Case>{
           {&PaInit::InitDataTypeAttr, kPaDataTypeAttr, 31, "[PaInit - InitDataTypeAttr]"},
           {&PaInit::InitFunctionTypeAttr, kPaFunctionTypeAttr, 28, "[PaInit - InitFunctionTypeAttr]"},
           {&PaInit::InitDataObjectAttr, kPaDataObjectAttr, 27, "[PaInit - InitDataObjectAttr]"},
           {&PaInit::InitFunctionObjectAttr, kPaFunctionObjectAttr, 27, "[PaInit - InitFunctionObjectAttr]"},
       }) {
    PaInit fresh(hook, dialect, language, library, suites, 0);
    (fresh.*c.add)("__a", 0, true, nullptr);
    (fresh.*c.add)("__b", c.largest, false, "why");
    const std::vector<PaAttributeEntry>& entries = fresh.Description().attributes[c.which];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number + c.largest, entries[1].number) << c.tag;
    EXPECT_EQ(entries[1].number, 32) << c.tag;
    EXPECT_TRUE(entries[0].available);
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_FALSE(entries[1].enabled);
    EXPECT_EQ(entries[1].explanation, "why");
    std::string report = StopReport([&] { (fresh.*c.add)("__c", c.largest + 1, true, nullptr); });
    EXPECT_NE(report.find(std::string(c.tag) + ": Too large attribute number"), std::string::npos) << report;
  }
}

TEST_F(PaInitTest, IntegerKindsFollowNamesAndPositions) {
  Describe();
  for (int32_t position = 0; position <= 6; ++position)
    setup.InitInteger("extra" + std::to_string(position), &s16, &u16, 30 + position, 40 + position, 2, 1, 0,
                      position);
  std::vector<int> kinds;
  for (const PaIntegerRecord& record : setup.Description().integers) kinds.push_back(record.kind);
  EXPECT_EQ(kinds, (std::vector<int>{3, 9, 15, 21, 5, 7, 11, 13, 17, 19, 23}));
  EXPECT_EQ(setup.Description().charRecord->kind, 1);
  EXPECT_EQ(setup.GetIntegerKind("long int"), (std::pair<uint8_t, uint8_t>{15, 16}));
  EXPECT_EQ(setup.GetIntegerKind("char"), (std::pair<uint8_t, uint8_t>{1, 2}));
  EXPECT_NE(StopReport([&] { setup.GetIntegerKind("quad int"); }).find("[PaInit - GetIntegerKind]"),
            std::string::npos);
  EXPECT_EQ(PaInit::PaGetFK("long double"), 2);
  EXPECT_NE(StopReport([] { PaInit::PaGetFK("half"); }).find("PaInit - PaGetFK: Unknown type"), std::string::npos);
}

TEST_F(PaInitTest, SpecialIntegersAndMemories) {
  setup.InitBool("unsigned char");
  EXPECT_EQ(setup.Description().boolType.baseName, "char");
  EXPECT_TRUE(setup.Description().boolType.isUnsigned);
  setup.InitWchar_t("long int", 6);
  EXPECT_EQ(setup.Description().wcharType.baseName, "long int");
  EXPECT_FALSE(setup.Description().wcharType.isUnsigned);
  EXPECT_EQ(setup.TypeName(6), "wchar_t");
  EXPECT_NE(StopReport([&] { setup.InitBool("char"); }).find("[PaInit - InitBool]: Unknown integer type"),
            std::string::npos);

  setup.InitDataMemoryAttr("__near", &u16, 12, 2, 1, 5, true, "short int", true, "");
  setup.InitDataMemoryAttr("__tiny", &u8, 11, 1, 1, 4, false, "char", true, "");
  setup.InitPointerlessMemoryAttr("__bit", 21, 9, true, "");
  const PaTargetDescription& d = setup.Description();
  EXPECT_EQ(d.HeapSegmentName(5), "NEAR_HEAP");
  setup.SetHeapSegmentName(5, "HEAP");
  EXPECT_EQ(d.HeapSegmentName(5), "HEAP");
  EXPECT_EQ(d.Memory(4)->indexTypeName, "signed char");
  EXPECT_EQ(d.Memory(9)->pointerSize, 0u);
  EXPECT_EQ(d.Memory(9)->pointerType->BitWidth(), 1);
  EXPECT_EQ(d.HeapMemory(4), 4);
  setup.SetHeapMemory(4, 5);
  EXPECT_EQ(d.HeapMemory(4), 5);
}

TEST_F(PaInitTest, TheDialectsAreAllowedOnce) {
  setup.InitCDialectAllowed(3, 2, false, CfmSuiteConfiguration{12});
  EXPECT_TRUE(setup.CompleteLanguageOffered());
  EXPECT_TRUE(setup.OlibAllowed());
  EXPECT_TRUE(setup.ResolveNlibConfiguration());
  EXPECT_NE(StopReport([&] { setup.InitCDialectAllowed(3, 2, false, CfmSuiteConfiguration{12}); })
                .find("[PaInit - InitCDialectAllowed]: Already done this"),
            std::string::npos);
}

TEST(PaTQF, ThePreIncludeTextIsKeptOnceAndMustNotBeEmpty) {
  EXPECT_NE(StopReport([] { PaTQF::InitPreIncludeFile(""); }).find("No file content given to PaTQF::InitPreIncludeFile"),
            std::string::npos);
  PaTQF::InitPreIncludeFile("first");
  PaTQF::InitPreIncludeFile("second");
  EXPECT_EQ(PaTQF::PreIncludeText(), "first");
}

TEST(PaSubSystemHelpers, SourceFilesFallBackToTheCExtension) {
  // Test binaries of several build trees run at once: each process writes in its own folder.
  std::string dir = testing::TempDir() + "/pa-sources-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/sub");
  std::ofstream(dir + "/main.c") << "";
  EXPECT_EQ(SuResolveSourceFile(dir + "/main"), dir + "/main.c");
  EXPECT_EQ(SuResolveSourceFile(dir + "/main.x"), dir + "/main.x");
  EXPECT_EQ(SuResolveSourceFile(dir + "/none"), dir + "/none");
  EXPECT_EQ(WithDirectorySeparator(dir + "/sub"), dir + "/sub/");
  EXPECT_EQ(WithDirectorySeparator(dir + "/sub/"), dir + "/sub/");
  EXPECT_EQ(WithDirectorySeparator(dir + "/missing"), dir + "/missing");
  std::filesystem::remove_all(dir);
}

// Every list file prints the C source but an assembler file asked for without it.
TEST(PaSubSystemHelpers, SourceLinesAreListedByListFilesThatPrintThem) {
  auto request = [](int32_t kind, uint8_t combined) {
    OgCompilerListRequest r;
    r.kind = kind;
    r.combined = combined;
    return r;
  };
  struct Case {
    std::vector<OgCompilerListRequest> requests;
    bool listed;
  };
  const Case cases[] = {
      {{}, false},
      {{request(2, 0)}, true},                  // C source listing
      {{request(3, 1)}, true},                  // with pure assembly code
      {{request(0, 0)}, false},                 // assembler file
      {{request(1, 0)}, false},                 // basic assembler file
      {{request(0, 1)}, true},                  // assembler file with C source
      {{request(1, 0), request(4, 1)}, true},  // one of two
  };
  for (const Case& c : cases) EXPECT_EQ(ListsSourceLines(c.requests), c.listed);
}

TEST(PaSubSystemHelpers, ListsAndTexts) {
  std::vector<std::string> list;
  AppendSeparatedList("a;;b;", list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
  AppendSeparatedList(nullptr, list);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(EscapeForDefinition(R"(C "V" \x)"), R"(C \"V\" \\x)");
  using Pragma = std::pair<std::string, int32_t>;
  EXPECT_EQ(ParseDefaultPragmaOptimize("2,speed"), (Pragma{"speed", 2}));
  EXPECT_EQ(ParseDefaultPragmaOptimize("2 ,speed"), (Pragma{"speed", 2}));
  EXPECT_EQ(ParseDefaultPragmaOptimize("speed"), (Pragma{"speed", 0}));
  EXPECT_EQ(ParseDefaultPragmaOptimize("3"), (Pragma{"3", 3}));
}

}  // namespace
