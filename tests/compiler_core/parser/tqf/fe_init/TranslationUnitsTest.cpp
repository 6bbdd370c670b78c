// The translation-unit driver: duplicate source names stop the run before a further unit is
// parsed, the preprocessing and predefined-macros outputs are closed with their write errors
// reported, the wrap-up needs a current unit, and lowering runs only for C++ or requested C
// without errors.
#include "compiler_core/parser/tqf/fe_init/translation_units.h"

#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// These tests drive process-wide globals and read back the text StopReport returns for a run that
// stops. The fixture resets the translation-unit module on both sides of a test and pins
// host_current_directory, since "main.c" and "/work/project/main.c" name the same file only under
// that directory.
class FurtherSourceFiles : public IlMemoryFixture {
protected:
  FurtherSourceFiles() {
    init_trans_unit_module();
    host_current_directory = "/work/project";
  }
  // The two pointers refer to string literals set for one test; they are cleared so that later
  // tests in the process start without a directory or a primary name.
  ~FurtherSourceFiles() override {
    init_trans_unit_module();
    host_current_directory = nullptr;
    trans_unit_source_name = nullptr;
  }
};

TEST_F(FurtherSourceFiles, ANameGivenTwiceIsACommandLineCatastropheNamingTheEarlierOne) {
  struct Case {
    const char* primary;
    std::vector<const char*> further;
    const char* reported;
  };
  // "./A.C" matches "a.c", so case and a leading "./" do not count. "sub/../b.c" reduces to "b.c"
  // and collides with a further name rather than the primary one. The name reported is the earlier
  // spelling, not the repeated one.
  for (const Case& test : {Case{"a.c", {"b.c", "./A.C"}, "a.c"}, Case{"a.c", {"b.c", "c.c", "sub/../b.c"}, "b.c"},
                           Case{"main.c", {"/work/project/main.c"}, "main.c"}}) {
    trans_unit_source_name = test.primary;
    set_further_source_files(const_cast<const char**>(test.further.data()), int32_t(test.further.size()));
    std::string report = StopReport([] { process_further_source_files(); });
    EXPECT_NE(report.find(std::string("file name specified more than once: ") + test.reported), std::string::npos)
        << report;
    EXPECT_NE(report.find("Pe1104"), std::string::npos) << report;
  }
}

// The preprocessing output names the system's reason; the predefined macros never do.
TEST(FrontEndOutputFiles, AFailedWriteIsCatastrophic) {
  struct Case {
    // The address of the global stream pointer, so one loop body can open the stream and
    // afterwards see that the callee cleared it.
    std::FILE** output;
    const char* report;
  };
  // The second text runs from "file" straight into the following "Fatal", which leaves no room for
  // a system reason.
  for (const Case& test :
       {Case{&pp_output_stream, "Fatal error[Pe1703]: error while writing preprocessing output file: No space left on device"},
        Case{&predefined_macros_output, "Fatal error[Pe189]: error while writing predefined macros file Fatal"}}) {
    *test.output = std::fopen("/dev/full", "w");
    ASSERT_NE(*test.output, nullptr);
    // The short text normally stays in the stdio buffer, so the device's "no space" error surfaces
    // only when the stream is flushed or closed.
    std::fputs("int x;\n", *test.output);
    std::string report = StopReport([] { close_front_end_output_files(); });
    EXPECT_NE(report.find(test.report), std::string::npos) << report;
    // The pointer must be null even after the fatal stop, because the next close call handles both
    // outputs and would otherwise meet a stale stream.
    EXPECT_EQ(*test.output, nullptr);
  }
}

TEST(FrontEndOutputFiles, AWrittenOutputIsClosedAndTheStandardOutputOnlyFlushed) {
  for (std::FILE** output : {&pp_output_stream, &predefined_macros_output}) {
    const TemporaryFolder folder("kv-fe-output");
    const std::string path = folder / "out.txt";
    *output = std::fopen(path.c_str(), "w");
    ASSERT_NE(*output, nullptr);
    std::fputs("int x;\n", *output);
    close_front_end_output_files();
    EXPECT_EQ(*output, nullptr);
    std::ifstream written(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "int x;\n");

    *output = stdout;
    close_front_end_output_files();
    EXPECT_EQ(*output, nullptr);
    EXPECT_NE(std::fflush(stdout), EOF);
    // With the pointer already null, a further call has to be harmless.
    close_front_end_output_files();
  }
}

TEST(WrapUp, NeedsTheUnitsItWrapsUp) {
  PrepareIlMemory();
  // Leaves no current unit, the state fe_wrapup has to refuse.
  init_trans_unit_module();
  EXPECT_NE(StopReport([] { fe_wrapup(); }).find("set_current_trans_unit: no current translation unit"),
            std::string::npos);
  release_all_il_memory();
}

TEST(Lowering, OnlyForCplusplusOrRequestedCWithoutErrors) {
  struct Case {
    language_dialect_kind dialect;
    bool requested;
    int errors;
    bool enabled;
  };
  for (const Case& test : {Case{ld_cplusplus, false, 0, true}, Case{ld_ansi_c, false, 0, false},
                           Case{ld_ansi_c, true, 0, true}, Case{ld_cplusplus, false, 1, false}}) {
    language_dialect = test.dialect;
    lowering_settings.lower_c = test.requested;
    front_end_error_count = test.errors;
    EXPECT_EQ(lowering_is_enabled(), test.enabled);
  }
  // There is no fixture here to restore these globals, so they are put back by hand for later
  // tests.
  language_dialect = ld_ansi_c;
  lowering_settings.lower_c = false;
  front_end_error_count = 0;
}

}  // namespace
