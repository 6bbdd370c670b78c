// The end of a compilation (phase times, the back end unless skipped, release of IL memory),
// the phase time format, and what the run frame asks of the adapter.
#include "compiler_core/parser/tqf/fe_init/fe_init.h"
#include "compiler_core/parser/tqf/error/pch_bookkeeping.h"
#include "compiler_core/parser/tqf/fe_init/adapter_entries.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// Exercises how a front end run begins and ends, through global hooks and flags that each test
// sets and then puts back. The fixture installs a back end that only counts its runs in this
// variable, which sits at namespace scope because the captureless lambda can reach it there. The
// stop tests leave a hook empty and look for its name in the text StopReport returns, which also
// shows how far the run got. Since the state is global, a value left behind would leak into later
// tests.
int back_end_runs = 0;

class RunFrame : public IlMemoryFixture {
protected:
  RunFrame() {
    fe_output_stream = stderr;
    back_end_runs = 0;
    back_end_callback = [] { ++back_end_runs; };
  }
  // These globals outlive the fixture, so the values set by a table row or by the constructor are
  // undone here.
  ~RunFrame() override {
    skip_back_end = false;
    phase_timing_enabled = false;
    back_end_callback = nullptr;
  }
};

TEST_F(RunFrame, TheBackEndRunsUnlessSkipped) {
  struct Case {
    bool skip;
    bool timing;
    int runs;
    std::vector<const char*> printed;
  };
  const Case cases[] = {
      {false, true, 1, {"Front end time", "Back end time", "Total compilation time"}},
      {true, true, 0, {"Front end time", "Total compilation time"}},
      {false, false, 1, {}},
  };
  for (const Case& c : cases) {
    skip_back_end = c.skip;
    phase_timing_enabled = c.timing;
    back_end_runs = 0;
    parser_phase_timer = std::make_unique<GePhaseTimer>("Parser");
    // Gives region 0 some memory, so that the null region_table entry expected below shows a
    // release.
    alloc_in_region(0, 64);
    testing::internal::CaptureStderr();
    finish_front_end(take_phase_sample(), take_phase_sample());
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(back_end_runs, c.runs);
    // The timer is gone after a run with the back end and still there when the back end was
    // skipped.
    EXPECT_EQ(parser_phase_timer == nullptr, !c.skip);
    size_t times = 0;
    // Counting all three labels catches an unwanted one: a "Back end time" line in the skipped
    // case would give 3 where 2 are expected.
    for (const char* name : {"Front end time", "Back end time", "Total compilation time"}) times += text.find(name) != std::string::npos;
    EXPECT_EQ(times, c.printed.size()) << text;
    for (const char* name : c.printed) EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_EQ(region_table[0], nullptr);
    EXPECT_EQ(scope_stack, nullptr);
    EXPECT_EQ(scope_stack_capacity, 0);
    // finish_front_end has emptied the region table, and the next round allocates from region 0
    // again.
    create_initial_regions();
  }
  parser_phase_timer.reset();
}

TEST_F(RunFrame, AMissingBackEndEntryStops) {
  back_end_callback = nullptr;
  EXPECT_NE(StopReport([] { run_back_end_callback(); }).find("run_il2cvm_back_end: hook not installed"), std::string::npos);
}

TEST(PhaseTimes, PrintedInTheFrontEndsFormat) {
  std::FILE* out = std::tmpfile();
  fe_output_stream = out;
  // The first number of a sample is in milliseconds and the second in seconds: 3500 - 1000 gives
  // 2.50, 12 - 10 gives 2.00.
  print_phase_time("Front end time", {1000, 10}, {3500, 12});
  // The processor clock wraps around in 32 bits.
  print_phase_time("Back end time", {0xFFFFFF00u, 7}, {0x100, 7});
  std::rewind(out);
  char buffer[256] = {};
  std::fread(buffer, 1, sizeof buffer - 1, out);
  std::fclose(out);
  // The temporary file is closed, so the global stream must not go on pointing to it.
  fe_output_stream = stderr;
  EXPECT_STREQ(buffer,
               "Front end time                       2.50 (CPU)       2.00 (elapsed)\n"
               "Back end time                        0.51 (CPU)       0.00 (elapsed)\n");
}

TEST(RunFrameStops, TheAdapterAnswersTheAbiModeBeforeTheFrontEndRuns) {
  fe_adapter_entries = {};
  EXPECT_NE(StopReport([] { check_abi_and_run_front_end(); }).find("pa_symbol_abi_mode: hook not installed"),
            std::string::npos);
  // Classes built for another mode would misread the front end's records.
  fe_adapter_entries.symbol_abi_mode = [] { return 1; };
  fe_adapter_entries.type_abi_mode = [] { return 2; };
  EXPECT_NE(StopReport([] { check_abi_and_run_front_end(); })
                .find("PaSymbolTQF and/or PaTypeTQF is not in the same IA64 abi mode as compiler_core."),
            std::string::npos);
  // Emptied again so that front_end_main stops at its own first missing hook, with no ABI answers
  // left over.
  fe_adapter_entries = {};
  EXPECT_NE(StopReport([] { front_end_main(); }).find("report_rule_suites: hook not installed"), std::string::npos);
}

TEST(RunFrameStops, PreInitialisationForgetsTheRegisteredSaveTables) {
  // Clears tables registered by earlier tests, so the count of 1 below comes from this test alone.
  fe_pre_init();
  // A table with no entries still counts as one registered table.
  register_pch_saved_variables(nullptr, 0);
  EXPECT_EQ(pch_saved_variable_table_count(), 1u);
  fe_pre_init();
  EXPECT_EQ(pch_saved_variable_table_count(), 0u);
  // The host environment starts in C++ until the adapter configures the language.
  EXPECT_EQ(language_dialect, ld_cplusplus);
  EXPECT_FALSE(precompiled_header_in_use());
  // fe_pre_init left the dialect at C++, which later tests would inherit.
  language_dialect = ld_ansi_c;
}

TEST(RunFrameStops, TheCompilationAsksTheAdapterToCompleteTheTarget) {
  set_default_target_configuration();
  target_config.integer_kinds_set_by_adapter = true;
  fe_adapter_entries = {};
  primary_source_file_name = "src/unit.c";
  EXPECT_NE(StopReport([] { fe_init_for_compilation(); }).find("complete_target_description: hook not installed"),
            std::string::npos);
  // The name is set before the stop: "src/unit.c" loses its directory and swaps its suffix for
  // ".obj".
  EXPECT_STREQ(object_file_name, "unit.obj");
  // The compilation time text was made before the stop.
  EXPECT_TRUE(std::regex_match(compilation_time_text,
                               std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n")))
      << compilation_time_text;
  primary_source_file_name = nullptr;
}

}  // namespace
