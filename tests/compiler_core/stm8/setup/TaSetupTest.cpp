// The STM8 target setup: relocation names, the pre-include text, and whole setup runs through
// the components with the models they configure.
#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/driver/SuCommandFileArg.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuRunSetup.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/optimizer/entry/GoSetup.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/stm8/setup/TaKvcSetup.h"
#include "compiler_core/stm8/setup/TaOutputConfiguration.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/output/generator/OgSubSystem.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaPredefinedMacros.h"
#include "compiler_core/parser/tqf_specific/setup/PaSubSystem.h"
#include "compiler_core/stm8/TaPreInclude.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "compiler_core/stm8/switch/TtSwitchGenerator.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include <unistd.h>

namespace {

// Asks the table for one relocation and hands back its number for `Name` to turn into text. A
// refusal is recorded by EXPECT_TRUE without ending the test, so the remaining rows still run; the
// number returned is then 0xFF unless the table wrote another.
uint8_t Type(const ElfRelocsUnshared& table, int32_t action, int32_t bytes, int32_t extra) {
  uint8_t type = 0xFF;
  EXPECT_TRUE(table.RelocationFor(action, bytes, extra, type)) << action << bytes << extra;
  return type;
}

// The relocations are compared by name, so a failure prints readable text instead of two numbers.
// `EXPECT_STREQ` also copes with a null name, which counts as a mismatch.
TEST(TElfRelocsUnshared, RequestsMapToStm8Relocations) {
  const TElfRelocsUnshared table(0, 1);
  struct Case {
    int32_t action, size, extra;
    const char* name;
  };
  // In these rows action 1 is an absolute field and action 2 a PC-relative one, with the size in
  // bytes choosing the width. A nonzero extra picks part of the value: 1, 3 and 4 take one byte in
  // a one-byte field, 5 and 6 the low or high word in a two-byte field. So {1, 2, 6} must come out
  // as R_STM8_DIR16_HWRD.
  for (const Case& c : std::vector<Case>{{0, 3, 0, "R_STM8_NONE"},
                                         {1, 1, 0, "R_STM8_DIR8"},
                                         {1, 2, 0, "R_STM8_DIR16"},
                                         {1, 3, 0, "R_STM8_DIR24"},
                                         {1, 4, 0, "R_STM8_DIR32"},
                                         {1, 1, 1, "R_STM8_DIR8_BYTE1"},
                                         {1, 1, 3, "R_STM8_DIR8_BYTE3"},
                                         {1, 1, 4, "R_STM8_DIR8_BYTE4"},
                                         {1, 2, 5, "R_STM8_DIR16_LWRD"},
                                         {1, 2, 6, "R_STM8_DIR16_HWRD"},
                                         {2, 1, 0, "R_STM8_PCREL8"},
                                         {2, 4, 0, "R_STM8_PCREL32"}})
    EXPECT_STREQ(table.Name(Type(table, c.action, c.size, c.extra)), c.name) << c.action << c.size << c.extra;
  // A number without a relocation is answered with null, not with a stop.
  EXPECT_EQ(table.Name(15), nullptr);
  EXPECT_FALSE(table.Option(0));
  EXPECT_EQ(table.RequireType(), 0);
  EXPECT_EQ(table.SecondValue(), 1);
  EXPECT_EQ(table.ByKind(), table.DefaultType());
  // `RelocationForSizeCode` takes a code, not a byte count: code 1 means two bytes and gives
  // DIR16, whereas a size of 1 passed to `RelocationFor` gives DIR8. Mixing the two up yields a
  // field of the wrong width.
  EXPECT_STREQ(table.Name([&] {
                 uint8_t type = 0;
                 EXPECT_TRUE(table.RelocationForSizeCode(1, 1, 0, type));
                 return type;
               }()),
               "R_STM8_DIR16");
}

// A byte or word selection on the wrong field is the user's expression: refused, not a stop.
TEST(TElfRelocsUnshared, UnsupportedSelectionsAreRefused) {
  const TElfRelocsUnshared table(0, 1);
  // In turn: a byte selection in a two-byte field, a byte selection on a PC-relative field, and a
  // word selection in a one-byte field.
  for (auto [action, bytes, extra] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{{1, 2, 3}, {2, 1, 1}, {1, 1, 5}}) {
    // The marker value shows that a refused request leaves the caller's variable untouched, so it
    // must not be read as a type after false.
    uint8_t type = 0xEE;
    EXPECT_FALSE(table.RelocationFor(action, bytes, extra, type)) << action << bytes << extra;
    EXPECT_EQ(type, 0xEE);
  }
}

// These values fit no field at all, unlike the refused combinations above, so the table reports an
// internal error and does not return false.
TEST(TElfRelocsUnshared, ImpossibleRequestsStop) {
  const TElfRelocsUnshared table(0, 1);
  struct Case {
    int32_t action, size, extra;
    const char* text;
  };
  // Each row spoils one argument and keeps the other two valid, so the message tells which check
  // fired.
  for (const Case& c : std::vector<Case>{{1, 1, 7, "extra action unknown or unsupported"},
                                         {1, 5, 0, "unknown bitsize"},
                                         {3, 1, 0, "unknown action"}})
    EXPECT_EQ(StopReport([&] {
                uint8_t type = 0;
                table.RelocationFor(c.action, c.size, c.extra, type);
              }),
              InternalErrorReport(c.text) + " Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([&] {
              uint8_t type = 0;
              // Code 4 is out of range here, although four bytes is a valid size for
              // `RelocationFor`.
              table.RelocationForSizeCode(1, 4, 0, type);
            }),
            "Internal error: [ElfRelocsUnshared::RelocationForSizeCode]: unknown byte size Fatal error detected, aborting.");
}

TEST(TaPreInclude, TheTextOpensACLinkageBlockForCpp) {
  const std::string& text = TaPreInclude::Instance().Text();
  // Comparing addresses proves that the same string object is handed out on both calls, not an
  // equal copy.
  EXPECT_EQ(&text, &TaPreInclude::Instance().Text());
  EXPECT_EQ(text,
            "#ifndef __PREINC_H\n#define __PREINC_H\n#ifdef __cplusplus\n\nextern \"C\" {\n\n#endif\n\n"
            "#pragma language=extended\n#pragma language=default\n#ifdef __cplusplus\n\n}\n\n#endif\n\n#endif\n");
}

// The optimizer's program-wide transformations as STM8 leaves them: on are 1-6, 8-11, 16-18,
// 20, 22-25, 27-29, 31, 36 and 38; shattering (24) goes with no_shattering, and functions are
// generated in list order (32) with no_leaf_opt.
TEST(TGoTargetControl, ProgramWideTransformations) {
  const std::set<int32_t> on{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 16, 17, 18, 20, 22, 23, 24, 25, 27, 28, 29, 31, 36, 38};
  struct Case {
    bool noShattering, noLeafOpt;
    std::set<int32_t> expected;
  };
  // Both sets start as copies of `on` and then differ from it by one number, so each option is
  // shown to change exactly one transformation.
  std::set<int32_t> withoutShattering = on, withListOrder = on;
  withoutShattering.erase(24);
  withListOrder.insert(32);
  for (const Case& c : {Case{false, false, on}, Case{true, false, withoutShattering}, Case{false, true, withListOrder}}) {
    // Fresh settings for each case, so that no flag set by an earlier one carries over.
    GoTargetSettingsImpl settings;
    GoSetupAccessorConcrete accessor(settings, nullptr, nullptr);
    (new TGoTargetControl(nullptr))->ConfigureOptimizer(accessor, c.noShattering, c.noLeafOpt);
    std::set<int32_t> enabled;
    // Every number from 0 to 39 is asked, and whole sets are compared, so a transformation
    // switched on by mistake fails the test just as a missing one does.
    for (int32_t n = 0; n <= 39; ++n)
      if (GoFlagTest(settings.Flags(), n)) enabled.insert(n);
    EXPECT_EQ(enabled, c.expected) << c.noShattering << c.noLeafOpt;
    EXPECT_NE(dynamic_cast<TGoTargetControl*>(&settings.TargetControl()), nullptr);
    // The jump taken when its condition is false, and byte-wide types for the bit operations.
    EXPECT_TRUE(settings.HasKind7Feature());
    EXPECT_TRUE(settings.HasOperationEntries());
    EXPECT_TRUE(settings.HasBitFieldEntries());
  }
}

// What the components published, as the outermost hook sees it on the way back out.
struct Published {
  // The starting values are ones the tests never expect: null pointers and -1, against a language
  // of 1 or 2 and a misra of 0 or 1. A probe that never ran therefore can't pass for a real
  // result.
  const OgOutput* output = nullptr;
  BeBackend* backEnd = nullptr;
  int32_t language = -1;
  int32_t misra = -1;
};

class Probe final : public SuSubSystem {
public:
  explicit Probe(Published& published) : published_(published) {}
  void Setup(SuSetup& setup, SuContinuation& next) override {
    // The rest of the chain must run first; the fields are read afterwards, when the other
    // components have had their turn to publish.
    next.Run();
    published_.output = setup.OutputObject();
    published_.backEnd = setup.BackEnd();
    // A reference cast: if the setup object lacks this interface it throws `std::bad_cast` and
    // never yields null.
    auto& state = dynamic_cast<SuPostSetupState&>(setup);
    published_.language = state.PostSetupObject1();
    published_.misra = state.PostSetupObject2();
  }

private:
  Published& published_;
};

// One whole setup per process: the component objects it makes live for the process.
bool RunSetup(std::vector<const char*> arguments, Published& published) {
  // Set before any work is done, so a setup that fails isn't tried again either. When both run
  // tests share a process, the first to execute does the setup and the other is skipped.
  static bool ran = false;
  if (ran) return false;
  ran = true;
  // Test binaries of several build trees run at once: each process writes in its own folder,
  // removed when the process ends.
  static std::string dir = testing::TempDir() + "/ta-setup-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // The lambda captures nothing and reaches `dir` because it is static. `dir` is constructed
  // before this registration, so it is destroyed only after the handler has run.
  std::atexit([] { std::filesystem::remove_all(dir); });
  // Relative names such as x.o and listing.s now resolve inside the folder. The change lasts for
  // the rest of the process.
  std::filesystem::current_path(dir);
  std::ofstream("x.o") << "stale";
  arguments.insert(arguments.begin(), "kvcstm8");
  Probe probe(published);
  // The probe stands first so that it wraps all the other components; further down the list it
  // would return before the outer ones had finished.
  std::vector<SuSubSystem*> subsystems{&probe, PaSubSystem::Create(), &GoSetup::Instance(), &BeSetup::Instance(),
                                       OgSubSystem::Create(OgCompilerObjectWriters())};
  SuCommandFileArg commandFiles;
  SuSetupContext context;
  context.commandFileOption = &commandFiles;
  SuTargetSetupSystem* target = TaKvcSetup::Create(subsystems, context);
  // A failed setup is recorded but true is still returned: the result says that the setup ran, not
  // that it succeeded.
  EXPECT_TRUE(SuDoSetup(int(arguments.size()), arguments.data(), *target, subsystems, context));
  return true;
}

TEST(TaKvcSetupRun, SmallCodeAndLargeData) {
  Published published;
  if (!RunSetup({"--code_model=small", "--data_model=large", "-lA", "listing", "x.c"}, published))
    GTEST_SKIP() << "one setup per process";
  ASSERT_NE(published.output, nullptr);
  const OgSettingsConcrete& settings = published.output->Settings();
  EXPECT_EQ(settings.RuntimeAttributes(), (std::map<std::string, std::string>{{"__code_model", "small"},
                                                                              {"__core", "stm8"},
                                                                              {"__data_model", "large"},
                                                                              {"__rt_version", "4"}}));
  EXPECT_TRUE(settings.ElfOutput());
  EXPECT_EQ(settings.ElfValue(), 0x80000000u);
  // 186 is the ELF machine number assigned to STM8.
  EXPECT_EQ(settings.ElfHeader()->machine, 186);
  EXPECT_EQ(settings.objectPath, "x.o");
  EXPECT_TRUE(std::filesystem::exists("x.o"));  // an old output stays until the run replaces it
  ASSERT_EQ(settings.compilerListRequests.size(), 1u);
  // The name was given without an extension, and .s was added.
  EXPECT_EQ(settings.compilerListRequests[0].path, "listing.s");
  EXPECT_EQ(settings.DirectiveName(22), "CFI");
  EXPECT_NE(settings.AssemblerFactory(), nullptr);

  const PaSetupAll& frontEnd = *CurrentSetup();
  EXPECT_TRUE(frontEnd.IsComplete());
  const PaTargetDescription& d = frontEnd.Description();
  EXPECT_EQ(d.intPtrType, "long int");
  EXPECT_EQ(d.jmpBufCount, 28u);
  // Memory numbers count from 1 while `memories` is indexed from 0: number 6 is `memories[5]`,
  // __far, and function memory 1 is `memories[0]`, __near_func.
  EXPECT_EQ(d.HeapSegmentName(6), "HEAP");
  EXPECT_EQ(d.defaultDataMemory, 6);
  EXPECT_EQ(d.defaultFunctionMemory, 1);
  EXPECT_EQ(d.thirdPointerMemory, 5);  // data-member pointers are __near offsets, not far pointers
  EXPECT_EQ(d.predefinedMacros.at("__KVCSTM8__"), "1");
  EXPECT_EQ(d.abiPrefix, "stm8abi");
  EXPECT_FALSE(d.littleEndian);
  EXPECT_EQ(frontEnd.PreIncludeText(), TaPreInclude::Instance().Text());
  ASSERT_EQ(d.memories.size(), 8u);
  EXPECT_TRUE(d.memories[0].enabled);   // __near_func
  EXPECT_FALSE(d.memories[1].enabled);  // __far_func
  EXPECT_FALSE(d.memories[4].hasHeap);  // __near
  EXPECT_TRUE(d.memories[5].hasHeap);   // __far
  EXPECT_TRUE(d.memories[4].enabled);
  EXPECT_EQ(d.memories[5].indexTypeName, "short int");
  EXPECT_EQ(d.memoriesWithoutVariables, (std::set<uint16_t>{8}));
  std::map<std::string, std::string> macros;
  for (const PaMacroDefinition& macro : PaTargetMacros(d, {})) macros[macro.name] = macro.value;
  EXPECT_EQ(macros["__CHAR_BITS__"], "8");
  EXPECT_EQ(macros["__UNSIGNED_INT_MAX__"], "0xffffU");
  // 2147483647 is 2^31 - 1, so long long has only 32 bits on this target.
  EXPECT_EQ(macros["__SIGNED_LONG_LONG_MAX__"], "2147483647LL");
  EXPECT_EQ(macros["__INT16_T_TYPE__"], "signed int");
  EXPECT_EQ(macros["__ZRN_SYSTEMS_KVC__"], "8");
  // Looked up with `count`, since `[]` would insert an empty entry for the absent name.
  EXPECT_EQ(macros.count("__UNSIGNED_CHAR_MIN__"), 0u);
  EXPECT_EQ(macros["__DEF_PTR_MEM__"], "__far");
  EXPECT_EQ(macros["__SIZE_T_TYPE__"], "unsigned short int");
  EXPECT_EQ(macros["__INTPTR_T_TYPE__"], "signed long int");
  EXPECT_EQ(macros["__DEF_HEAP_MEM__"], "__far");
  EXPECT_EQ(macros["__CODE_MEMORY_LIST1__"], "__CODE_MEM_HELPER1__(__near_func, 0)");

  ASSERT_NE(published.backEnd, nullptr);
  EXPECT_EQ(published.backEnd->OutputObject(), published.output);
  EXPECT_EQ(TtSwitchRegistry::Instance().Prototypes().size(), 6u);
  EXPECT_EQ(published.language, 2);
  EXPECT_EQ(published.misra, 0);
}

// With no model options given, this run pins the defaults: the heap and the pointer-sized integer
// differ from the large data model's above.
TEST(TaKvcSetupRun, DefaultModelsAndSeveralSources) {
  Published published;
  if (!RunSetup({"--mfc", "--c89", "--misrac1998=all", "-", "a.c", "b.c"}, published))
    GTEST_SKIP() << "one setup per process";
  const OgSettingsConcrete& settings = published.output->Settings();
  EXPECT_EQ(settings.RuntimeAttributes().at("__code_model"), "medium_or_large");
  EXPECT_EQ(settings.RuntimeAttributes().at("__data_model"), "medium");
  // The lone dash stands for standard input, and as the first source it names the module and the
  // main object; a.c and b.c go to the further paths.
  EXPECT_EQ(settings.moduleName, "stdin");
  EXPECT_EQ(settings.objectPath, "stdin.o");
  EXPECT_EQ(settings.furtherObjectPaths, (std::vector<std::string>{"a.o", "b.o"}));
  const PaSetupAll& frontEnd = *CurrentSetup();
  EXPECT_EQ(frontEnd.Description().intPtrType, "short int");
  EXPECT_EQ(frontEnd.Description().jmpBufCount, 29u);
  EXPECT_EQ(frontEnd.Description().HeapSegmentName(5), "HEAP");
  EXPECT_EQ(frontEnd.Description().defaultFunctionMemory, 3);
  EXPECT_EQ(published.language, 1);
  EXPECT_EQ(published.misra, 1);
  EXPECT_TRUE(CfmRuleActive(0));
}

}  // namespace
