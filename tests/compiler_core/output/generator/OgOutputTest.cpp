// The output driver: the calling order every writer sees, the module facts, the object file's
// fate after errors and stops, and the segment part lookups.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "tests/compiler_core/output/generator/BackEndStandIn.h"
#include "tests/compiler_core/output/generator/LoggingFilter.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the driver against logging writers and an object path inside a temporary folder. A test
// adjusts the settings, builds the driver, generates a module and then compares the log with the
// expected calls and the folder with the expected files. Members are initialised from top to
// bottom, so the four options have to stand before the settings built from them, and the folder
// before dir.
class OgOutputTest : public testing::Test {
protected:
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  LoggingWriters writers;
  TemporaryFolder folder{"ogoutput"};
  const std::string dir = folder.path().string();

  void SetUp() override {
    // The memory summaries of the modules the tests end are not what they check.
    MsConsole::Instance().SetSilent(true);
    // The module, the base name and the object file share the name mod, which is why it turns up
    // in the expected lines of so many tests.
    settings.moduleName = "mod";
    settings.objectBaseName = "mod";
    settings.objectPath = dir + "/mod.o";
    settings.labelPrefix = "_";
  }

  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A file that is missing or can't be opened yields an empty string, so a test that cares about
  // existence has to check Files as well.
  std::string Contents(const std::string& name) const {
    std::ifstream file(dir + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // What the run printed while the action ran.
  static std::string Printed(const std::function<void()>& action) {
    // Both streams are captured until the action returns, then joined with standard output first.
    // The result therefore doesn't show how the two were interleaved.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  }
};

// The externals come first and end with EndDeclarations; the module's own labels follow in name
// order, whatever part they belong to. The last line closes this block before the first part
// begins.
const std::vector<std::string> kStandInDeclarations = {
    "DeclareExternal putchar #0 weak=0",
    "EndDeclarations",
    "DeclareLocal ??dropped",
    "DeclarePublic _stack_size in ABS+256 public=1 weak=0",
    "DeclarePublic main in .text+0 public=1 weak=0",
    "DeclarePublic port in .abs+0 public=0 weak=0",
    "EndSegmentPart",
};

// Parts without source announce no position.
const std::vector<std::string> kStandInParts = {
    "SetSourcePosition end",
    "BeginAbsSegment .abs at=20480",
    "DefineLabel port",
    "Bytes '        DS8     1' 1",
    "SetSourcePosition end",
    "BeginRelocSegment .text align=1 order=2 root=0",
    "DefineLabel main",
    "ModeChange 1",
    "Bytes '        CALL    putchar' 3",
    "Bytes '        LD      A, port' 3",
    "Annotation checked",
    "Bytes '        RET' 1",
    "EndModule last=1 entry=main+0",
    "~",
};

// The names of the parts whose segment a writer was asked to begin, in order.
std::vector<std::string> BegunParts(std::vector<std::string>::const_iterator begin,
                                    std::vector<std::string>::const_iterator end) {
  // Keeps the log lines that start with Begin and contain "Segment ", which drops BeginModule. The
  // caller passes a range, so the search can be limited to one module of a longer log.
  std::vector<std::string> names;
  for (; begin != end; ++begin) {
    const std::string& line = *begin;
    if (line.rfind("Begin", 0) == 0 && line.find("Segment ") != std::string::npos) {
      // The name lies between the first and the second space: "BeginRelocSegment .text align=1"
      // gives .text. Without a second space the length becomes huge and substr takes the rest of
      // the line.
      const size_t name = line.find(' ') + 1;
      names.push_back(line.substr(name, line.find(' ', name) - name));
    }
  }
  return names;
}

// Puts the expected log together from pieces, so that the KOBIN and the ELF test can share the
// long lists.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> pieces) {
  std::vector<std::string> lines;
  for (const auto& piece : pieces) lines.insert(lines.end(), piece.begin(), piece.end());
  return lines;
}

TEST_F(OgOutputTest, KobinWriterSeesTheModuleInTheFixedOrder) {
  OgOutputConcrete output(settings, writers);
  GenerateStandInModule(output);
  // The writer is created before anything is written, then the module begins, its labels are
  // declared, and the parts follow with the absolute one first.
  EXPECT_EQ(writers.log, Joined({{"-- KOBIN writer", "BeginModule 'mod' program=1"}, kStandInDeclarations,
                                 kStandInParts}));
  EXPECT_EQ(Files(), std::vector<std::string>{"mod.o"});
  EXPECT_EQ(Contents("mod.o"), "module 'mod'\n");
  // The checksum can still be read after the module has ended.
  EXPECT_EQ(output.LastChecksum(), 0x1234u);
}

TEST_F(OgOutputTest, ElfWriterDeclaresEverySectionBeforeTheModule) {
  // Settings have to be changed before the driver is built, because it works on its own copy of
  // them.
  settings.SetElfOutput(true);
  OgOutputConcrete output(settings, writers);
  GenerateStandInModule(output);
  // Both EndSection lines come before BeginModule, an order the KOBIN writer does not see, and the
  // module name is empty even though the settings say mod.
  EXPECT_EQ(writers.log, Joined({{"-- ELF writer", "EndSection .abs", "EndSection .text", "BeginModule '' program=1"},
                                 kStandInDeclarations, kStandInParts}));
  EXPECT_EQ(Contents("mod.o"), "module ''\n");
}

TEST_F(OgOutputTest, ModuleWithoutPartsHasDeclarationsSectionGroupsAndEnd) {
  OgOutputConcrete output(settings, writers);
  // A null description is accepted; the module name then comes from the settings.
  output.BeginModule(nullptr);
  output.CalledExternLabel("f", true);
  output.DefineAbsolute(output.PublicLabel("p", false), 5);
  // The call returns a reference to the new group's contents, which the assignment fills; the log
  // counts its three elements as bytes=3.
  output.NewSectionGroup(".note", 7) = {1, 2, 3};
  // Takes effect although it is called after BeginModule: the writer's BeginModule line is written
  // later, at EndModule, and shows program=0.
  output.SetProgramModule(false);
  output.EndModule(true, true);
  EXPECT_EQ(writers.log, (std::vector<std::string>{
                             "-- KOBIN writer",
                             "BeginModule 'mod' program=0",
                             "DeclareExternal f #0 weak=1",
                             "EndDeclarations",
                             "DeclarePublic p in ABS+5 public=1 weak=0",
                             "EndSegmentPart",
                             "SectionGroup .note type=7 bytes=3",
                             "EndModule last=1",
                             "~",
                         }));
}

TEST_F(OgOutputTest, PartWhoseSegmentIsRefusedGetsNoContent) {
  // Makes the writer turn down the segments it is asked to begin, so the driver has to skip what
  // would go into them.
  writers.options.wantsContent = false;
  OgOutputConcrete output(settings, writers);
  GenerateStandInModule(output);
  const auto& log = writers.log;
  auto begin = std::find(log.begin(), log.end(), "BeginAbsSegment .abs at=20480");
  // Has to be an assertion that ends the test, since the next line reads the entry after begin.
  ASSERT_NE(begin, log.end());
  EXPECT_EQ(*(begin + 1), "SetSourcePosition end");
  // Counted from the end: the last two lines are EndModule and the closing of the writer. The
  // segment line directly before them shows that no label or bytes of .text were written.
  EXPECT_EQ(log[log.size() - 3], "BeginRelocSegment .text align=1 order=2 root=0");
}

TEST_F(OgOutputTest, ReferencedSegmentsAreNestedInNameOrder) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  // B is created and referenced before A, so creation and reference order both differ from the
  // expected name order.
  output.CreateSegmentPart("B", 1, 1, 0, 0);
  output.CreateSegmentPart("A", 1, 1, 0, 0);
  output.ReferenceSegment("B");
  output.ReferenceSegment("A");
  output.EndModule(true, true);
  // Skips the writer line and BeginModule. The last=1 belongs to B because it is the last in name
  // order, not because of when it was referenced.
  EXPECT_EQ(std::vector<std::string>(writers.log.begin() + 2, writers.log.begin() + 4),
            (std::vector<std::string>{"NestedOutput A last=0", "NestedOutput B last=1"}));
}

TEST_F(OgOutputTest, KeepOrderWritesPartsInCreationOrder) {
  for (bool keepOrder : {false, true}) {
    settings.keepOrder = keepOrder;
    // The log is shared by both rounds and would otherwise still hold the parts of the first.
    writers.log.clear();
    OgOutputConcrete output(settings, writers);
    output.BeginModule(nullptr);
    output.CreateSegmentPart("N1", 1, 1, 0, 0);
    output.CreateAbsoluteSegmentPart("A", 0, 1, 0, 0);
    output.CreateSegmentPart("N2", 1, 1, 0, 0);
    output.EndModule(true, true);
    // Without keepOrder the absolute part A moves ahead of the relocatable ones, which keep their
    // order among themselves. With it the three stay as they were created.
    const std::vector<std::string> expected =
        keepOrder ? std::vector<std::string>{"N1", "A", "N2"} : std::vector<std::string>{"A", "N1", "N2"};
    EXPECT_EQ(BegunParts(writers.log.begin(), writers.log.end()), expected);
  }
}

// Supplies a runtime attribute that the settings also have, a library requirement and a name of
// its own, so the test can see which source wins.
struct RequiringDescription final : OgModuleDescription {
  std::vector<std::pair<std::string, std::string>> RuntimeModelAttributes() const override {
    return {{"__rt_version", "5"}};
  }
  std::vector<std::pair<std::string, std::string>> LibraryRequirements() const override {
    return {{"printf", "full"}};
  }
  ModuleNameSource NameSource() const override { return ModuleNameSource::kGiven; }
  std::string ModuleName() const override { return "given"; }
};

TEST_F(OgOutputTest, RuntimeModelStartsFromTheSettingsAndTakesTheModulesFacts) {
  settings.SetRuntimeAttribute("__rt_version", "4");
  OgOutputConcrete output(settings, writers);
  output.BeginModule(std::make_shared<RequiringDescription>());
  // The description says 5, but while the module is open the value of the settings still answers.
  // The description's value shows only in what the writer receives at EndModule.
  EXPECT_EQ(output.RuntimeModelAttribute("__rt_version"), "4");
  output.SetRuntimeModelAttribute("__cpu", "stm8");
  EXPECT_TRUE(output.HasRuntimeModelAttribute("__cpu"));
  output.EndModule(true, true);
  // Three sources meet here: the attribute set during the module, the description's 5 in place of
  // the settings' 4, and the requirement for printf turned into an attribute with the value full.
  EXPECT_EQ(writers.runtimeModel, (std::map<std::string, std::string>{
                                      {"__cpu", "stm8"}, {"__rt_version", "5"}, {"__zrn_require _printf", "full"}}));
  EXPECT_EQ(writers.log[1], "BeginModule 'given' program=1");
  // The next module starts from the settings again.
  EXPECT_FALSE(output.HasRuntimeModelAttribute("__cpu"));
  EXPECT_EQ(output.RuntimeModelAttribute("__rt_version"), "4");
  // Asking for an attribute without a value stops the run, so a caller that isn't sure has to ask
  // HasRuntimeModelAttribute first.
  EXPECT_EQ(StopReport([&] { output.RuntimeModelAttribute("__heap"); }),
            InternalErrorReport("The runtime model attribute '__heap' does not have a value!") +
                " Fatal error detected, aborting.");
}

struct NamingDescription final : OgModuleDescription {
  // The parameters have the names of the members; in the initialiser list the outer name is the
  // member and the one in parentheses is the parameter.
  NamingDescription(ModuleNameSource source, bool debugMarker) : source(source), debugMarker(debugMarker) {}
  ModuleNameSource NameSource() const override { return source; }
  std::string ModuleName() const override { return "given"; }
  bool HasDebugInformation() const override { return true; }
  bool WantsDebugMarker() const override { return debugMarker; }
  ModuleNameSource source;
  bool debugMarker;
};

TEST_F(OgOutputTest, ModuleNameAndDebugMarkerFollowTheDescription) {
  using Source = OgModuleDescription::ModuleNameSource;
  struct Case {
    Source source;
    bool elfOutput, debugMarker;
    std::string begin, marker;
  };
  // The cases build on one settings object, and nothing switches ELF off again, so the ELF case
  // has to stay last. It asks for a marker and a given name and gets neither.
  for (const Case& c : std::vector<Case>{
           {Source::kSettings, false, false, "BeginModule 'mod' program=1", ""},
           {Source::kSourceBased, false, true, "BeginModule '?mod' program=1",
            "DeclarePublic ?DBG_0T in ABS+0 public=1 weak=0"},
           {Source::kGiven, false, false, "BeginModule 'given' program=1", ""},
           {Source::kGiven, true, true, "BeginModule '' program=1", ""}}) {
    if (c.elfOutput) settings.SetElfOutput(true);
    writers.log.clear();
    OgOutputConcrete output(settings, writers);
    output.BeginModule(std::make_shared<NamingDescription>(c.source, c.debugMarker));
    output.EndModule(true, true);
    const auto& log = writers.log;
    EXPECT_NE(std::find(log.begin(), log.end(), c.begin), log.end()) << c.begin;
    const bool marked = std::any_of(log.begin(), log.end(),
                                    [](const std::string& line) { return line.find("?DBG_0T") != std::string::npos; });
    // An empty marker text means that no line of the log may mention the marker, so the absence is
    // checked as well as the presence.
    EXPECT_EQ(marked, !c.marker.empty()) << c.begin;
    if (marked) {
      // Compares the whole line: the marker is a public label at the absolute value 0.
      EXPECT_NE(std::find(log.begin(), log.end(), c.marker), log.end());
    }
  }
}

TEST_F(OgOutputTest, AbsoluteSegmentsInElfOnlyWithAbsoluteSections) {
  // Each check builds a new driver, since one that already exists would not notice the later
  // changes to the settings.
  EXPECT_TRUE(OgOutputConcrete(settings, writers).AllowsAbsoluteSegments());
  settings.SetElfOutput(true);
  // ELF output alone rules absolute segments out; the value set next lifts that while the output
  // stays ELF.
  EXPECT_FALSE(OgOutputConcrete(settings, writers).AllowsAbsoluteSegments());
  settings.SetElfValue(0x80000000);
  EXPECT_TRUE(OgOutputConcrete(settings, writers).AllowsAbsoluteSegments());
}

TEST_F(OgOutputTest, ModuleNameKeptForAnEmptyName) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  output.SetModuleName("first");
  // An empty name is ignored and does not reset the module to the name in the settings, which
  // would give mod.
  output.SetModuleName("");
  output.EndModule(true, true);
  EXPECT_EQ(writers.log[1], "BeginModule 'first' program=1");
}

TEST_F(OgOutputTest, PublicEquInConflictCountsAnErrorAndWritesNoObject) {
  InOwnProcess([&] {
    settings.AddDefinedSymbol("main", 1);
    OgOutputConcrete output(settings, writers);
    const std::string printed = Printed([&] { GenerateStandInModule(output); });
    EXPECT_NE(printed.find("Og009"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Public equ \"main\" is in conflict with another symbol"), std::string::npos) << printed;
    // The conflict is found before a writer is created, so even the first line of the log is
    // missing and no file appears.
    EXPECT_TRUE(writers.log.empty());
    EXPECT_TRUE(Files().empty());
  });
}

TEST_F(OgOutputTest, ObjectFileThatCannotBeOpenedIsReportedAndTheRunGoesOn) {
  InOwnProcess([&] {
    // The folder named missing is never created, so opening the file fails with the system's own
    // reason, which the report has to pass on.
    settings.objectPath = dir + "/missing/mod.o";
    OgOutputConcrete output(settings, writers);
    const std::string printed = Printed([&] { GenerateStandInModule(output); });
    EXPECT_NE(printed.find("Og012"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Couldn't open file"), std::string::npos) << printed;
    EXPECT_NE(printed.find("No such file or directory"), std::string::npos) << printed;
    EXPECT_TRUE(writers.log.empty());
    // The console is shared by the whole process, so an exact count of 1 holds only if nothing
    // else has reported an error in it.
    EXPECT_EQ(MsConsole::Instance().ErrorCount(), 1u);
  });
}

TEST_F(OgOutputTest, FailedWriteIsReportedAndLeavesNoObjectFile) {
  InOwnProcess([&] {
    // Here the file opens normally and the stream fails later, so the driver has a file to remove;
    // in the two tests with Og012 it never gets one.
    writers.options.breakStream = true;
    OgOutputConcrete output(settings, writers);
    const std::string printed = Printed([&] { GenerateStandInModule(output); });
    EXPECT_NE(printed.find("Og003"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Problem writing to file"), std::string::npos) << printed;
    EXPECT_TRUE(Files().empty());
  });
}

// A folder in the object's place is refused with the system's reason and left as it is.
TEST_F(OgOutputTest, AFolderInTheObjectsPlaceIsRefusedAndLeftAlone) {
  InOwnProcess([&] {
    settings.objectPath = dir + "/taken";
    // The inner folder gives the last check something to find: a driver that cleared the object's
    // path on failure would take it away.
    fs::create_directories(dir + "/taken/inside");
    OgOutputConcrete output(settings, writers);
    const std::string printed = Printed([&] { GenerateStandInModule(output); });
    EXPECT_NE(printed.find("Og012"), std::string::npos) << printed;
    EXPECT_NE(printed.find("writing: Is"), std::string::npos) << printed;  // "Is a directory", wrapped
    EXPECT_EQ(Files(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(dir + "/taken/inside"));
  });
}

// A symbol declared as another's alias, and a function's further entry names, are defined
// wherever the part that defines the symbol puts it.
TEST_F(OgOutputTest, AliasesFollowTheLabelsTheyName) {
  // One set of facts serves for both symbols, with only the name changed in between; both are
  // external and defined in this module.
  TestSymbolFacts facts;
  facts.name = "f";
  facts.external = facts.definedHere = true;
  TestFunction function(facts);
  facts.name = "g";
  TestFunction other(facts);
  struct Description final : OgModuleDescription {
    // The description borrows both symbols. They are declared before it and before the driver, so
    // they are destroyed after both.
    const PaSymbol* function;
    const PaSymbol* other;
    std::vector<std::pair<const PaSymbol*, const PaSymbol*>> LabelAliases() const override {
      // The alias comes first in the pair and the symbol it follows second: g is placed where f
      // is.
      return {{other, function}};
    }
    // The number is an offset from the function's own label, not from the start of the part.
    std::vector<FunctionAliases> FunctionAliasNames() const override { return {{function, {{"f_entry2", 2}}}}; }
  };
  auto description = std::make_shared<Description>();
  description->function = &function;
  description->other = &other;
  OgOutputConcrete output(settings, writers);
  output.BeginModule(description);
  OgSegmentPart* code = output.CreateSegmentPart("CODE", 1, 1, 2, 0);
  // One byte before the label puts f at offset 1. An alias placed at the start of the part by
  // mistake would therefore show up as CODE+0.
  code->AddText("\tNOP", 1);
  code->DefineLabel(*output.LabelForSymbol(function), 0);
  code->AddText("\tRET", 1);
  output.EndModule(true, true);
  std::vector<std::string> publics;
  for (const std::string& line : writers.log)
    if (line.starts_with("DeclarePublic")) publics.push_back(line);
  // With f at 1, the alias g is also at 1 and the entry name at 1 + 2 = 3. The entry name is not
  // public, while g is. No text defines g or f_entry2; both definitions come from the description.
  EXPECT_EQ(publics, (std::vector<std::string>{"DeclarePublic f in CODE+1 public=1 weak=0",
                                               "DeclarePublic f_entry2 in CODE+3 public=0 weak=0",
                                               "DeclarePublic g in CODE+1 public=1 weak=0"}));
}

TEST_F(OgOutputTest, NamedLocationsAndTheCallFrameNamesAreKeptForTheWriters) {
  OgOutputConcrete output(settings, writers);
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  const OgCfiResourceRef a = names.AddResource("A", 8);
  DiResourceTuplePool pool;
  // The location consists of one element, resource A, whose 8 is read back below as the element's
  // size.
  output.SetNamedLocation("accumulator", pool.Intern({DiResourceTuple::Element(a)}));
  output.SetCallFrameReference(names, 7);
  names = OgCfiNamesRef();  // the settings keep the table alive

  const DiResourceTuple* location = output.Settings().NamedLocationFor("accumulator");
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->Count(), 1u);
  EXPECT_EQ(location->At(0).size, 8);
  // A name that was never set gives null and does not stop, so callers have to check the pointer.
  EXPECT_EQ(output.Settings().NamedLocationFor("nowhere"), nullptr);
  ASSERT_TRUE(output.Settings().CallFrameNames());
  EXPECT_EQ(output.Settings().CallFrameNames().Get()->ResourceCount(), 1u);
  EXPECT_EQ(output.Settings().CallFrameWord(), 7u);
  EXPECT_EQ(settings.NamedLocationFor("accumulator"), nullptr) << "the driver keeps a copy of the settings of its own";
}

TEST_F(OgOutputTest, StopWhileWritingLeavesNoObjectFile) {
  // The stops fall at the start, in the middle and at the end of the writing. The rounds share one
  // folder, so a file left by an earlier round would also fail a later check.
  for (const char* call : {"BeginModule", "Bytes", "EndModule"}) {
    writers.options.stopAt = call;
    OgOutputConcrete output(settings, writers);
    // Looks for the text of the planned stop, so that a stop for some other reason doesn't pass as
    // this one.
    EXPECT_NE(StopReport([&] { GenerateStandInModule(output); }).find(std::string("stopped at ") + call),
              std::string::npos);
    EXPECT_TRUE(Files().empty()) << call;
  }
}

TEST_F(OgOutputTest, KobinModulesShareAFileWhileElfModulesEachOpenTheirOwn) {
  for (bool elfOutput : {false, true}) {
    // ELF has to be the second round, because the settings are not switched back.
    if (elfOutput) settings.SetElfOutput(true);
    OgOutputConcrete output(settings, writers);
    output.BeginModule(nullptr);
    output.SetModuleName("one");
    // The first flag is true for the first module of the run and the second for the last, so a
    // single module passes true for both.
    output.EndModule(true, false);
    output.BeginModule(nullptr);
    output.SetModuleName("two");
    output.EndModule(false, true);
    // The KOBIN file holds both modules one after the other. In ELF the second module opens the
    // same path anew and replaces the first, which leaves one line.
    EXPECT_EQ(Contents("mod.o"), elfOutput ? "module ''\n" : "module 'one'\nmodule 'two'\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"mod.o"});
  }
}

TEST_F(OgOutputTest, AdditionalObjectFileIsAModuleWithoutPartsNamedAfterItsFile) {
  settings.furtherObjectPaths = {dir + "/extra.o"};
  OgOutputConcrete output(settings, writers);
  GenerateStandInModule(output);
  // The search starts after the first entry, which is the writer line of the main module, and so
  // finds the writer of the additional file.
  auto second = std::find(writers.log.begin() + 1, writers.log.end(), "-- KOBIN writer");
  ASSERT_NE(second, writers.log.end());
  EXPECT_EQ(*(second + 1), "BeginModule 'extra' program=1");
  // The range begins at the second writer; over the whole log the parts of the main module would
  // be found too.
  EXPECT_TRUE(BegunParts(second, writers.log.end()).empty());
  EXPECT_EQ(Files(), (std::vector<std::string>{"extra.o", "mod.o"}));
}

TEST_F(OgOutputTest, LabelDistanceBetweenPartsOfOneSegment) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  // Creates a part of the given size and returns its id, which is what LabelDistance takes. The
  // parts of S and T have order 0, and one part of U has order 1.
  auto make = [&](const char* name, int32_t order, uint32_t size) {
    OgSegmentPart* part = output.CreateSegmentPartWeak(name, 1, 1, 0, order, 0);
    part->AddText("\tNOP", size);
    return part->Id();
  };
  // The declarators are initialised from left to right, so the parts are created as written. The
  // part of T stands between b and c on purpose: they still count as neighbours within S.
  const uint32_t a = make("S", 0, 3), b = make("S", 0, 5), other = make("T", 0, 1), c = make("S", 0, 2);
  const uint32_t sorted = make("U", 1, 4), sortedNext = make("U", 0, 1);
  struct Case {
    uint32_t from, to;
    int32_t distance;
  };
  // The distance from a part to the next one of its segment is the size of the first: a to b is 3,
  // back again is -3, and b to c is 5. Parts that are not neighbours, that lie in different
  // segments or have a sort order, and ids that don't exist give 0. A result of 0 thus means that
  // no distance is known.
  for (const Case& c_ : std::vector<Case>{{a, b, 3}, {b, a, -3}, {b, c, 5}, {a, c, 0}, {a, other, 0},
                                          {sorted, sortedNext, 0}, {a, 9999, 0}})
    EXPECT_EQ(output.LabelDistance(c_.from, c_.to), c_.distance) << c_.from << " " << c_.to;
}

// Declares a segment S, the name that the test also gives to an ordinary part, so a lookup by name
// has two candidates.
struct DeclaringDescription final : OgModuleDescription {
  std::vector<DeclaredSegment> DeclaredSegments() const override { return {{"S", 7, 2}}; }
};

TEST_F(OgOutputTest, DeclaredSegmentIsFoundBeforeEarlierPartsOfItsName) {
  // Maps the attribute 7 used by the description to segment type 1; it has to be in the settings
  // before the driver copies them.
  settings.segmentTypeForAttribute[7] = 1;
  OgOutputConcrete output(settings, writers);
  output.BeginModule(std::make_shared<DeclaringDescription>());
  OgSegmentPart* first = output.CreateSegmentPart("S", 1, 1, 0, 0);
  first->MarkWritable(true);
  output.ReferenceSegment("S");
  output.EndModule(true, true);
  // The declared part is the third part written (after its namesake), nested by the cache.
  ASSERT_GT(writers.log.size(), 2u);
  EXPECT_EQ(writers.log[2], "NestedOutput S last=1");
  // The alignment tells the two namesakes apart: the part created in the test has 1, the declared
  // one 2.
  auto declared = std::find(writers.log.begin(), writers.log.end(), "BeginRelocSegment S align=2 order=2 root=0");
  EXPECT_NE(declared, writers.log.end());
}

TEST_F(OgOutputTest, FindLabelAnswersAbsoluteDefinedAndExternalLabels) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  // Defined with the absolute value 0x42, which the lookup returns in partOrValue in place of a
  // part.
  output.DefineAbsolute(output.LocalLabel("abs"), 0x42);
  output.ExternLabel("ext", false);
  output.LocalLabel("undefined");
  OgLabelFinder::Found found;
  ASSERT_TRUE(output.FindLabel("abs", found));
  EXPECT_TRUE(found.isAbsolute);
  EXPECT_EQ(found.partOrValue, 0x42u);
  ASSERT_TRUE(output.FindLabel("ext", found));
  EXPECT_FALSE(found.isAbsolute);
  // For an external label partOrValue holds its number, and ext is the first to get one, hence 0.
  // The field therefore means nothing until isAbsolute and the kind of label have been looked at.
  EXPECT_EQ(found.partOrValue, 0u);
  EXPECT_EQ(found.functionNumber, -1);
  // The label exists in the table but has no definition and is not external, so it is answered
  // like a name that was never entered.
  EXPECT_FALSE(output.FindLabel("undefined", found));
  EXPECT_FALSE(output.FindLabel("nothing", found));
}

TEST_F(OgOutputTest, FindLabelAnswersAWeakPublicInElfByItsExternal) {
  // In ELF a weak definition is the symbol that another module may define strongly, so what
  // refers to it must reach that symbol however the label is defined here; in KOBIN the
  // definition itself answers.
  for (bool elfOutput : {false, true}) {
    if (elfOutput) settings.SetElfOutput(true);
    OgOutputConcrete output(settings, writers);
    output.BeginModule(nullptr);
    output.ExternLabel("before", false);
    // Finding the label gives it the number 0. The weak label then gets 1 in ELF, which can't be
    // mistaken for a default value.
    output.FindByName("before");
    output.DefineAbsolute(output.PublicLabel("w", true), 0x42);
    OgLabelFinder::Found found;
    ASSERT_TRUE(output.FindLabel("w", found));
    EXPECT_EQ(found.isExternal, elfOutput);
    EXPECT_EQ(found.isAbsolute, !elfOutput);
    // In ELF the result is the external number 1; in KOBIN it is the value 0x42 of the definition.
    EXPECT_EQ(found.partOrValue, elfOutput ? 1u : 0x42u);
  }
}

TEST_F(OgOutputTest, PrefixPartOfAPartOutsideTheModuleStops) {
  OgOutputConcrete output(settings, writers);
  output.BeginModule(nullptr);
  OgSegmentPart* part = output.CreateSegmentPart("S", 4, 1, 0, 0);
  // The cast to a reference throws if the part is of another class, so a wrong type can't pass
  // unnoticed. The new part takes name and alignment from the one it precedes but is weak, which
  // that one was not asked to be.
  OgNormalSegmentPart* prefix = output.CreateEmptyPrefixSegmentPart(dynamic_cast<OgSegmentPartConcrete&>(*part));
  EXPECT_EQ(prefix->Name(), "S");
  EXPECT_EQ(prefix->Alignment(), 4u);
  EXPECT_TRUE(prefix->IsWeak());
  // Has the same name as the module's part but was not created by the driver, so the stop shows
  // that the lookup goes by the part itself and not by its name.
  OgNormalSegmentPart stranger("S", 1, 1, 0, 0, 0);
  EXPECT_EQ(StopReport([&] { output.CreateEmptyPrefixSegmentPart(stranger); }),
            InternalErrorReport("OgOutputConcrete::CreateEmptyPrefixSegmentPart: not found") +
                " Fatal error detected, aborting.");
}

}  // namespace
