// Host environment: the two environment variables, the error summary line, UTF-16 encoding,
// the CRC-32 of texts and a unit's unique id.
#include "compiler_core/parser/tqf/host_envir/host_envir.h"

#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The rows tell an unset variable, an empty one and a set one apart. Here the flag stays off when
// the variable is unset or holds exactly "0", and "00" turns it on, so the value is compared as
// text and not read as a number.
TEST(HostEnvironment, SuppressionOfAssertionLinesAndTheBaseDirectory) {
  struct Case {
    const char* value;
    bool suppresses;
  };
  for (const Case& test : {Case{nullptr, false}, Case{"0", false}, Case{"", true}, Case{"1", true}, Case{"00", true}}) {
    // A null value in a row stands for "not set". It needs its own branch because setenv with ""
    // still leaves the variable defined, which is the third row's case.
    if (test.value)
      setenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER", test.value, 1);
    else
      unsetenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER");
    read_host_environment_variables();
    EXPECT_EQ(suppress_assertion_line_numbers, test.suppresses) << (test.value ? test.value : "unset");
  }
  // The loop leaves "00" in the environment, which would be seen by any later read in this
  // process.
  unsetenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER");

  unsetenv("TQF_BASE");
  read_host_environment_variables();
  EXPECT_EQ(host_environment.base_directory, "");
  EXPECT_EQ(predefined_macros_file_path(), "predefined_macros.txt");
  // The value ends without a slash, so the expected path also shows that a separator is put
  // between the base and the file name. Without a base the name stands alone, with no "/" in
  // front.
  setenv("TQF_BASE", "/opt/kv/config", 1);
  read_host_environment_variables();
  EXPECT_EQ(predefined_macros_file_path(), "/opt/kv/config/predefined_macros.txt");
  unsetenv("TQF_BASE");
}

// Catches what print_error_summary writes in a memory stream. The buffer and size are only sure to
// be up to date after a flush or close, so the stream is closed before the text is built. The
// buffer comes from malloc and is freed here.
std::string Summary(unsigned long errors, unsigned long catastrophes, const char* name) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  print_error_summary(stream, errors, catastrophes, name);
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(ErrorSummary, CountsAndTheSourceName) {
  EXPECT_EQ(Summary(0, 0, "a.c"), "");
  EXPECT_EQ(Summary(1, 2, "a.c"), "1 error and 2 catastrophic errors detected in the compilation of \"a.c\".\n");
  // The "%s" in the name has to come out unchanged, which shows the name is printed as data and
  // never taken as a format.
  EXPECT_EQ(Summary(3, 0, "dir/%s.c"), "3 errors detected in the compilation of \"dir/%s.c\".\n");
  // "-", an empty name and a null name give no file to quote, so the line ends in "in this
  // compilation". Singular and plural are chosen for each count on its own: 2 errors, but 1
  // catastrophic error.
  EXPECT_EQ(Summary(2, 1, "-"), "2 errors and 1 catastrophic error detected in this compilation.\n");
  EXPECT_EQ(Summary(1, 0, ""), "1 error detected in this compilation.\n");
  EXPECT_EQ(Summary(1, 0, nullptr), "1 error detected in this compilation.\n");
}

// The include list, the search flag, the source name and the dialect first get values that differ
// from the expected ones, so a pass shows that the early init sets them and does not merely leave
// them alone.
TEST(EarlyInit, TakesTheHostStateAfresh) {
  mem_manage_pre_init();
  setenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER", "1", 1);
  add_include_directory("left/over/", 0);
  search_source_directory_first = false;
  primary_source_file_name = "old.c";
  language_dialect = ld_ansi_c;
  host_envir_early_init();
  EXPECT_EQ(include_directories.head, nullptr);
  EXPECT_TRUE(search_source_directory_first);
  EXPECT_TRUE(stack_include_directories);
  EXPECT_EQ(primary_source_file_name, nullptr);
  EXPECT_EQ(language_dialect, ld_cplusplus);
  EXPECT_EQ(std::string(host_current_directory), std::filesystem::current_path().string());
  // Nothing in this test has read the environment since setenv, so the flag can be on only because
  // the early init reads the variables itself.
  EXPECT_TRUE(suppress_assertion_line_numbers);
  unsetenv("TQF_SUPPRESS_ASSERTION_LINE_NUMBER");
  // Unsetting the variable does not touch the flag already taken from it; a second read is needed
  // to turn it off again.
  read_host_environment_variables();
  language_dialect = ld_ansi_c;
}

// The handler ends the process, so each case runs in a child.
TEST(InterruptDeathTest, EndsTheCompilationWithStatusFour) {
  // In this style the child starts the test program anew and runs this test up to the death
  // statement, so the handlers set below are installed in the child as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  set_signal_handlers();
  // With no errors the summary is empty, so the first two cases expect nothing between the leading
  // line feed and the closing line.
  front_end_error_count = 0;
  EXPECT_EXIT(std::raise(SIGINT), testing::ExitedWithCode(4), "^\nCompilation terminated\\.\n$");
  EXPECT_EXIT(std::raise(SIGTERM), testing::ExitedWithCode(4), "^\nCompilation terminated\\.\n$");
  // The count and the name are set inside the statement, so they change in the child and the
  // parent keeps its own. The expected text is a regular expression, hence the escaped dots.
  EXPECT_EXIT(
      {
        front_end_error_count = 2;
        primary_source_file_name = "a.c";
        std::raise(SIGINT);
      },
      testing::ExitedWithCode(4),
      "^\n2 errors detected in the compilation of \"a\\.c\"\\.\nCompilation terminated\\.\n$");
  // The handlers were installed in the parent too. With the defaults back, an interrupt during a
  // later test ends the program in the usual way.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

// A compilation started in the background keeps ignoring interrupts.
TEST(InterruptDeathTest, AnIgnoredInterruptStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The raise must return for control to reach exit(0); a handler installed over SIG_IGN would end
  // the child with status 4 instead. The empty pattern accepts any output.
  EXPECT_EXIT(
      {
        std::signal(SIGINT, SIG_IGN);
        set_signal_handlers();
        std::raise(SIGINT);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::signal(SIGTERM, SIG_DFL);
}

// The count is 1 up to 0xFFFF, 2 up to 0x10FFFF and 0 beyond. For 0x1F600, taking off 0x10000
// leaves 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
TEST(Utf16, UnitsOfCodePoints) {
  struct Case {
    uint32_t code_point;
    int count;
    uint16_t first, second;
  };
  for (const Case& test : {Case{0x41, 1, 0x41, 0}, Case{0xFFFF, 1, 0xFFFF, 0}, Case{0x10000, 2, 0xD800, 0xDC00},
                           Case{0x1F600, 2, 0xD83D, 0xDE00}, Case{0x10FFFF, 2, 0xDBFF, 0xDFFF},
                           Case{0x110000, 0, 0, 0}}) {
    uint16_t units[2] = {};
    ASSERT_EQ(encode_utf16(test.code_point, units), test.count) << std::hex << test.code_point;
    // Units not written keep their 0.
    EXPECT_EQ(units[0], test.first);
    EXPECT_EQ(units[1], test.second);
  }
}

TEST(TargetBytes, AssembleAnIntegerInTheTargetByteOrder) {
  // The target description is shared by the whole program, so it is saved whole and put back at
  // the end.
  const target_type_config saved = target_types;
  // Where char is signed, 0xAB is a negative value. The result 0x1234AB therefore also shows that
  // bytes are widened without their sign, which would otherwise fill the upper bits.
  const char bytes[] = {0x12, 0x34, char(0xAB)};
  target_types.bits_per_byte = 8;
  target_types.little_endian = false;
  EXPECT_EQ(bytes_to_target_int(bytes, 2), 0x1234u);
  EXPECT_EQ(bytes_to_target_int(bytes, 3), 0x1234ABu);
  EXPECT_EQ(bytes_to_target_int(bytes, 0), 0u);
  target_types.little_endian = true;
  // In little-endian order the first byte is the lowest: 0x12 + (0x34 << 8) = 0x3412.
  EXPECT_EQ(bytes_to_target_int(bytes, 2), 0x3412u);
  EXPECT_EQ(bytes_to_target_int(bytes, 3), 0xAB3412u);
  EXPECT_EQ(bytes_to_target_int(bytes, 0), 0u);
  target_types = saved;
}

TEST(Crc32, KnownValuesAndContinuation) {
  EXPECT_EQ(string_crc32("", 0), 0u);
  // This is the well-known check value of CRC-32 for the digits 1 to 9.
  EXPECT_EQ(string_crc32("123456789", 0), 0xCBF43926u);
  // The second argument is the CRC of the text so far, so a text may be fed in pieces: "123" and
  // then "456789" give the value of the whole.
  EXPECT_EQ(string_crc32("456789", string_crc32("123", 0)), 0xCBF43926u);
}

// The id names the unit by its source as given and the directory it is compiled in, never by
// the time: one source compiled twice in one place gives one object, and two units whose sources
// share a base name, or a name as given, still get different ids.
TEST(UniqueId, MadeFromTheSourceNameAsGivenAndTheDirectory) {
  // An id is "_", the length of the base name, the name mapped to letters, digits and "_", and a
  // stamp: "main.c" has 6 characters, hence "_6_main_c_". With a time text the stamp is that text,
  // mapped; without one it comes from the source and the directory.
  struct Case {
    const char* source;
    const char* directory;
    const char* time_text;
    const char* id;
  };
  // "a-b.c" and "a_b.c" read alike once mapped to letters, digits and "_": only a stamp of
  // letters and digits stays plain.
  for (const Case& test : {Case{"src/main.c", "/work/one", nullptr, "_6_main_c_2e0ccfae"},
                           Case{"src/main.c", "/elsewhere", nullptr, "_6_main_c_d23c286e"},
                           Case{"a/u.cpp", "/w", nullptr, "_5_u_cpp_339073da"},
                           Case{"b/u.cpp", "/w", nullptr, "_5_u_cpp_0a1d4f1f"},
                           Case{"a-b.c", "/w", nullptr, "_5_a_b_c_3e6cdb6c"},
                           Case{"a_b.c", "/w", nullptr, "_5_a_b_c_788677a6"},
                           Case{"u", nullptr, nullptr, "_1_u_u"},
                           Case{"u.c", nullptr, nullptr, "_3_u_c_72c74a67"},
                           Case{"u.c", "/w", "12:00", "_3_u_c_12_00"}}) {
    trans_unit_source_name = test.source;
    host_current_directory = test.directory;
    // The id is kept once made, so without this reset each row would get the id of the first.
    trans_unit_unique_id_text = nullptr;
    EXPECT_STREQ(translation_unit_unique_id(test.time_text), test.id) << test.source;
    // Made once: a later request keeps it.
    EXPECT_STREQ(translation_unit_unique_id("other"), test.id);
  }
  trans_unit_source_name = nullptr;
  host_current_directory = nullptr;
  trans_unit_unique_id_text = nullptr;
}

}  // namespace
