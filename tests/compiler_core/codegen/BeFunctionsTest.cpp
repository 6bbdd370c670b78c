// Function generation: the segment of each function (the target's default, or one of the name
// it gives, made once and of the default's kind), dynamic-initialisation functions and their
// entry label, the forest's life, and the parts the target opens for code and data.
#include "compiler_core/codegen/BeModuleDescription.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/diag/MsConsole.h"
#include "tests/compiler_core/codegen/BackEndFixture.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

class FunctionGeneration : public BackEndFixture {
 protected:
  void Generate(RecordingFunctions& functions, PaSymbol* symbol, const BeFunctions::Labels& callees = {}) {
    functions.Generate(new StubForest(symbol, log), 0, callees);
  }

  Log log;
};

TEST_F(FunctionGeneration, AFunctionRunsItsForestInItsSegmentAndTheForestGoes) {
  RecordingFunctions functions(log, 1);
  functions.SetOutputGenerator(&output);
  Generate(functions, Routine(), {output.LocalLabel("a"), output.LocalLabel("b")});
  EXPECT_EQ(log, (Log{"segment CODE kind 1: a b", "forest run", "forest deleted"}));
}

// A function the target could not label must come with the target's error; a silent failure
// is an internal error naming the function.
TEST_F(FunctionGeneration, AForestThatGeneratesNothingNeedsADiagnostic) {
  RegisterBeMessages();
  RecordingFunctions functions(log, 1);
  functions.SetOutputGenerator(&output);
  auto* silent = new StubForest(Routine(), log);
  silent->run = [] { return false; };
  const std::string report = Stopped([&] { functions.Generate(silent, 0, {}); });
  EXPECT_NE(report.find("code generation failed without a diagnostic"), std::string::npos) << report;

  auto* reported = new StubForest(Routine(), log);
  reported->run = [] {
    MsConsole::Instance().ReportStrings(MsConsole::kError, kBeAsmStatementConstraints, DiSourceRange(), "", "");
    return false;
  };
  EXPECT_EQ(Stopped([&] { functions.Generate(reported, 0, {}); }), "");
}

TEST_F(FunctionGeneration, FunctionsNamingOneSegmentShareItsRecord) {
  for (int32_t kind : {1, 17}) {
    RecordingFunctions functions(log, kind);
    Generate(functions, Routine("FAST"));
    Generate(functions, Routine("FAST"));
    Generate(functions, Routine());
    ASSERT_EQ(functions.segments.size(), 3u);
    EXPECT_EQ(functions.segments[0], functions.segments[1]);
    EXPECT_EQ(functions.segments[0]->Name(), "FAST");
    // The named segment is of the default's kind (writable code stays writable code).
    EXPECT_EQ(functions.segments[0]->Kind(), kind);
    EXPECT_EQ(functions.segments[0]->Flag(), 0);
    EXPECT_EQ(functions.segments[2]->Name(), "CODE");
  }
}

TEST_F(FunctionGeneration, ADynamicInitialisationFunctionGetsItsEntryLabelWhenTheModuleAsks) {
  struct Case {
    uint8_t entryLabel;
    uint8_t rewrite;
    Log log;
  } cases[] = {
      {1, 0, {"NewLocalLabel ?dyninit 1", "dynamic init rewrite=0 entry=?dyninit", "segment CODE kind 1: a ?dyninit"}},
      {0, 1, {"dynamic init rewrite=1 entry=none", "segment CODE kind 1: a"}},
  };
  for (const Case& c : cases) {
    log.clear();
    output.log.clear();
    RecordingFunctions functions(log, 1);
    functions.SetOutputGenerator(&output);
    BeModuleDescription module;
    module.dynamicInitEntryLabel = c.entryLabel;
    module.rewriteDynamicInit = c.rewrite;
    functions.SetModuleDescription(&module);
    BeFunctions::Labels callees{output.LocalLabel("a")};
    Generate(functions, DynamicInitRoutine(), callees);
    // The callee list itself is not changed.
    EXPECT_EQ(callees.size(), 1u);
    Log seen = output.log;
    for (const std::string& entry : log)
      if (entry.rfind("forest", 0) != 0) seen.push_back(entry);
    EXPECT_EQ(seen, c.log);
  }
}

TEST_F(FunctionGeneration, TheTargetsPartsAreRequired) {
  BeFunctions generic;
  PaSymbol* routine = Routine();
  EXPECT_EQ(Stopped([&] { generic.GetFunctionSegment(*routine, 0); }),
            "Internal error: [BeFunctions - GetFunctionSegment]: Must be overridden by target Fatal error detected, "
            "aborting.");
  EXPECT_EQ(Stopped([&] {
              generic.GenerateFunction(*reinterpret_cast<BeFunctionInfo*>(&generic), BeSegment("S", 1, 1, 2, 0), {});
            }),
            "Internal error: [BeFunctions - GenerateFunction]: Must be overridden by target Fatal error detected, "
            "aborting.");
  EXPECT_EQ(Stopped([&] { generic.GenerateDynamicInitEntry(*routine, true, true, nullptr); }),
            "Internal error: [CoreUtil/General]: BeFunctions - GenerateDynamicInitEntry - Must override special "
            "signature in order to support rewriting static init as dynamic init. Fatal error detected, aborting.");
  EXPECT_EQ(Stopped([&] { generic.GenerateDynamicInitEntry(*routine, true, false, nullptr); }),
            "Internal error: [CoreUtil/General]: BeFunctions - GenerateDynamicInitEntry - Must be implemented in "
            "TBeFunctions. (Note: signature has been changed.) Fatal error detected, aborting.");
  EXPECT_EQ(Stopped([&] { generic.GetOutputGenerator(); }),
            "Internal error: [CoreUtil/General]: BeFunctions - GetOutputGenerator - No Og connected yet Fatal error "
            "detected, aborting.");
}

TEST_F(FunctionGeneration, StorageAllocatorsNeedTheForestBeingGenerated) {
  RecordingFunctions functions(log, 1);
  EXPECT_EQ(Stopped([&] { functions.AddAutoStorageAllocator(nullptr); }),
            "Internal error: [BeFunctions - AddAutoStorageAllocator]: No forest attached Fatal error detected, "
            "aborting.");
}

TEST_F(FunctionGeneration, AForestWithoutAFunctionIsRefused) {
  RecordingFunctions functions(log, 1);
  EXPECT_EQ(Stopped([&] { Generate(functions, nullptr); }),
            "Internal error: [BeFunctions - Generate]: Non function symbol Fatal error detected, aborting.");
  variable_entry* variable = alloc_variable(1);
  variable->type = cached_integer_type(ik_int);
  EXPECT_EQ(Stopped([&] { Generate(functions, VariableSymbolFor(variable)); }),
            "Internal error: [BeFunctions - Generate]: No function type Fatal error detected, aborting.");
}

TEST_F(FunctionGeneration, PartsForCodeAndData) {
  RecordingFunctions functions(log, 1);
  functions.SetOutputGenerator(&output);
  const BeSegment segment("CODE", 4, 17, 2, 1);
  functions.OpenSegmentPart(segment, true, std::nullopt);
  functions.OpenSegmentPart(segment, false, std::nullopt);
  functions.OpenSegmentPart(segment, true, 0x8000);
  ASSERT_EQ(output.PartCount(), 3u);
  EXPECT_EQ(output.Part(0).Description(), "relocatable align=4 kind=1 type=2 flag=1");
  EXPECT_EQ(output.Part(0).Events(), Log{"mode 16"});
  EXPECT_EQ(output.Part(1).Events(), Log{"mode 14"});
  // At an address the part is placed there and takes flag word 0.
  EXPECT_EQ(output.Part(2).Description(), "absolute at=32768 kind=1 flag=0");
}

}  // namespace
