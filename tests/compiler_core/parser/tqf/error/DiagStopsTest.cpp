// The stops of the front end: catastrophes, command-line errors, internal errors, assertion
// reports; and the reports of files that cannot be opened or written.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/error/pch_bookkeeping.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Provokes the errors that end a compilation and checks both the exception thrown and the text
// left on the console; the reports of files that cannot be opened or written are checked beside
// them. Stopped runs one action, demands an MsConsoleException and returns only what that action
// printed, so one test can check several stops although the captured output keeps growing. The
// FileErrors tests use the plain fixture and cut their text out of Printed themselves.
class DiagStops : public DiagnosticsFixture {
protected:
  // What an action that must stop the compilation printed, folded.
  std::string Stopped(const std::function<void()>& action) {
    size_t before = Printed().size();
    EXPECT_THROW(action(), MsConsoleException);
    // Folding joins the console's wrapped lines with spaces, so the expected texts do not depend
    // on where a line breaks, and the closing "Fatal error detected, aborting." follows on the
    // same line.
    return FoldedText(Printed().substr(before));
  }
};

TEST_F(DiagStops, CatastrophesEndTheCompilation) {
  EXPECT_EQ(Stopped([] { catastrophic_error(ec_program_too_large); }),
            "Fatal error[Pe143]: program too large or complicated to compile Fatal error detected, aborting.");
}

TEST_F(DiagStops, CatastrophesCarryTheirTexts) {
  // Sequence number 0 belongs to no source line, so the report starts directly with "Fatal error",
  // with no file name or echoed line before it.
  source_position at = At(0, 0);
  EXPECT_THAT(Stopped([&] { diag_catastrophe_with_string_at(ec_bad_multibyte_char_locale, &at, "xx_YY"); }),
              testing::StartsWith("Fatal error[Pe869]: could not set locale \"xx_YY\" to allow processing of"));
  // The error number is turned into the system's own wording. The expected text calls strerror as
  // well, so it holds on platforms that phrase it differently.
  EXPECT_THAT(Stopped([] { catastrophe_with_file_error(ec_cannot_open_temp_file_reason, "/tmp/t1", ENOSPC); }),
              testing::HasSubstr("cannot open temporary file \"/tmp/t1\": " + std::string(std::strerror(ENOSPC))));
}

TEST_F(DiagStops, OutOfMemoryFormsNoMessage) {
  // This stop throws its own exception type and prints nothing, not even the aborting line;
  // composing a message would need memory.
  EXPECT_THROW(catastrophic_error(ec_out_of_memory), MsConsole::BadAlloc);
  EXPECT_EQ(Printed(), "");
}

TEST_F(DiagStops, CommandLineErrorsShowTheirTextAsItStandsWithTheirArgument) {
  EXPECT_EQ(Stopped([] { command_line_catastrophe_with_text(ec_cl_invalid_option, "--frob"); }),
            "Fatal error[Pe571]: invalid option: --frob Fatal error detected, aborting.");
  EXPECT_THAT(Stopped([] { command_line_catastrophe(ec_cl_missing_source_file_name); }),
              testing::HasSubstr("Fatal error[Pe593]: source file name is missing"));
}

TEST_F(DiagStops, InternalErrorsAreReportedUnderTheFrontEnd) {
  EXPECT_EQ(Stopped([] { diag_internal_error("lost track"); }),
            "Internal error: [Front end]: lost track Fatal error detected, aborting.");
  // The helpers from here on put fixed wording around their arguments and then stop as an internal
  // error does: "frobnicate" becomes "frobnicate: not built yet".
  EXPECT_EQ(Stopped([] { not_built_yet("frobnicate"); }),
            "Internal error: [Front end]: frobnicate: not built yet Fatal error detected, aborting.");
  EXPECT_EQ(Stopped([] { hook_not_installed("frob_hooks.frobnicate"); }),
            "Internal error: [Front end]: frob_hooks.frobnicate: hook not installed Fatal error detected, aborting.");
  EXPECT_EQ(Stopped([] { unsupported_mode("frobnicate", "cfront 2.1 compatibility"); }),
            "Internal error: [Front end]: frobnicate: cfront 2.1 compatibility is not supported Fatal error "
            "detected, aborting.");
}

TEST_F(DiagStops, AssertionReportsNameTheCheckTheFileAndTheLine) {
  EXPECT_THAT(Stopped([] { report_assertion_failure("src/a.c", 12, "walk:", "bad kind"); }),
              testing::HasSubstr("[Front end]: assertion failed: walk: bad kind (src/a.c, line 12)"));
  // With neither a check name nor a text, the report changes form: it says "failed at:" and puts
  // the file name in quotes.
  EXPECT_THAT(Stopped([] { report_assertion_failure("src/a.c", 12, nullptr, nullptr); }),
              testing::HasSubstr("[Front end]: assertion failed at: \"src/a.c\", line 12"));
  suppress_assertion_line_numbers = true;
  EXPECT_THAT(Stopped([] { report_assertion_failure("src/a.c", 12, "walk:", ""); }),
              testing::HasSubstr("assertion failed: walk: (src/a.c, line <suppressed>)"));
  suppress_assertion_line_numbers = false;
  // Only the last 412 characters of a long file name are kept (the report wraps inside it).
  std::string long_name = "/" + std::string(500, 'd') + "/end.c";
  // The name has 1 + 500 + 6 = 507 characters, so the first 95 are dropped, the leading slash
  // among them, and 406 letters d and "/end.c" remain.
  std::string report = Stopped([&] { report_assertion_failure(long_name.c_str(), 1, "f:", "x"); });
  // Wrapping inside the name leaves spaces at places that depend on the line width. All spaces are
  // removed, which is why the expected text reads "f:x(" and ",line1".
  std::erase(report, ' ');
  EXPECT_THAT(report, testing::HasSubstr("f:x(" + long_name.substr(long_name.size() - 412) + ",line1)"));
}

TEST_F(DiagStops, OnlyTheFirstDeferredAssertionIsReported) {
  report_pending_assertion();  // none recorded: nothing happens
  // Recording neither prints nor throws, so both calls return; the second finds a record already
  // there and leaves it as it is.
  record_curr_assert_location("first.c", 1, "one:", "first");
  record_curr_assert_location("second.c", 2, "two:", "second");
  EXPECT_THAT(Stopped([] { report_pending_assertion(); }), testing::HasSubstr("one: first (first.c, line 1)"));
  clear_pending_assertion();
  // Recording without a file name is itself an internal error and stops at once instead of being
  // deferred.
  EXPECT_THAT(Stopped([] { record_curr_assert_location(nullptr, 3, "three:", ""); }),
              testing::HasSubstr("record_curr_assert_location: no file name"));
}

using FileErrors = DiagnosticsFixture;

TEST_F(FileErrors, TheReasonComesFromTheFileStatus) {
  const struct {
    file_status status;
    std::string expected;
  } cases[] = {
      {{fsf_not_found, ENOENT}, "Error[Pe1696]: cannot open source file \"x.h\""},
      {{fsf_not_regular, 0}, "Error[Pe1697]: cannot open source file \"x.h\": not a regular file"},
      {{fsf_directory, 0}, "Error[Pe1697]: cannot open source file \"x.h\": is a directory"},
      {{fsf_invalid_name, 0}, "Error[Pe1697]: cannot open source file \"x.h\": invalid file name"},
      {{fsf_system_error, EACCES},
       "Error[Pe1697]: cannot open source file \"x.h\": " + std::string(std::strerror(EACCES))},
  };
  for (const auto& c : cases) {
    size_t before = Printed().size();
    // The status picks the message: a file that was not found gets Pe1696 without a reason, the
    // other kinds get Pe1697 with one. Only fsf_system_error takes its reason from the error
    // number; the ENOENT of the first case is not printed.
    diag_file_error(nullptr, c.status, ds_error, 1702, "x.h");
    EXPECT_EQ(Printed().substr(before), c.expected + "\n");
  }
}

TEST_F(FileErrors, CommandLineFileErrorsHaveNoSourcePosition) {
  // The file and the position are real, so the missing file name and line in the output come from
  // the severity ds_command_line and not from an unknown position.
  source_file_entry* file = SourceFile("t.c", "int x;\n", 1);
  close_source_file(file, 1);
  source_position at = At(1, 1);
  // Unlike the command line's own texts, this one has fill-ins, and they are filled.
  EXPECT_THROW(diag_file_error(&at, {fsf_not_found, ENOENT}, ds_command_line, 1702, "main.c"), MsConsoleException);
  EXPECT_EQ(Printed(), "Fatal error[Pe1696]: cannot open source file \"main.c\"\nFatal error detected, aborting.\n");
}

TEST_F(FileErrors, AFailedWriteIsACatastropheWithTheSystemsReasonWhenThereIsOne) {
  EXPECT_THAT(FoldedText(([&] {
                // Error number 0 means that the system gave no reason, which selects Pe189; with
                // ENOSPC the message becomes Pe1703 and ends in the system's text.
                EXPECT_THROW(report_file_write_error(1513, 0), MsConsoleException);
                return Printed();
              })()),
              testing::StartsWith("Fatal error[Pe189]: error while writing preprocessing output file"));
  EXPECT_THROW(report_file_write_error(1513, ENOSPC), MsConsoleException);
  // The first report is still in the captured output, so the second is looked for anywhere in it.
  EXPECT_THAT(FoldedText(Printed()),
              testing::HasSubstr("Fatal error[Pe1703]: error while writing preprocessing output file: " +
                                 std::string(std::strerror(ENOSPC))));
}

TEST_F(DiagStops, PrecompiledHeaderLinesNameThePrimarySourceAndTheHeader) {
  std::FILE* captured = std::tmpfile();
  std::FILE* saved_stream = fe_output_stream;
  const char* saved_name = primary_source_file_name;
  // These lines go to fe_output_stream and not to the console, so the fixture's capture would miss
  // them; a temporary file takes the stream's place.
  fe_output_stream = captured;
  primary_source_file_name = "main.c";
  print_pch_message(632, "main.pch");
  pch_messages_off = true;
  print_pch_message(633, "main.pch");
  pch_messages_off = false;
  // The same stream was just written, and C requires repositioning before it is read.
  std::rewind(captured);
  char line[200] = {};
  std::fgets(line, sizeof line, captured);
  EXPECT_STREQ(line, "main.c: using precompiled header file \"main.pch\"\n");
  // A second read meets the end of the file, which shows that the call made with pch_messages_off
  // set wrote nothing.
  EXPECT_EQ(std::fgets(line, sizeof line, captured), nullptr);
  std::fclose(captured);
  // Both globals outlive the test, and the temporary file is already closed, so the old stream has
  // to come back.
  fe_output_stream = saved_stream;
  primary_source_file_name = saved_name;
}

}  // namespace
