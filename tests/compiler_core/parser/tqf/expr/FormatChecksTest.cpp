// The checks made on a call's argument list as a whole: the format string of printf- and
// scanf-like routines against the arguments after it, the null pointer that a sentinel
// routine needs at the end, and null arguments for parameters declared nonnull.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/output/requirements/RequirementRegistry.h"
#include "compiler_core/parser/tqf/expr/formatter_requirements.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include <sstream>

namespace {

using Strings = std::vector<std::string>;

class FormatChecks : public ExpressionFixture {
protected:
  static constexpr const char* declarations =
      "int pf(const char *, ...); int sf(const char *, ...); int spf(char *, const char *, ...);"
      "const char *pass(int, const char *); int plain(const char *, ...);"
      "int execish(const char *, ...); int twoargs(const char *, int *);"
      "int i; long l; unsigned u; char c; float f; double d; char *s; const char *cs; int *ip; short h;";

  void SetUp() override {
    Declare(declarations, true);
    Supplement("pf")->format_kind = rfk_printf;
    Supplement("sf")->format_kind = rfk_scanf;
    Supplement("spf")->format_kind = rfk_printf;
    Supplement("pass")->format_param_index = 2;
    saved_adapter_hooks_ = fe_adapter_hooks;
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry*, type_entry*) { return true; };
    fe_adapter_hooks.promoted_argument_pointer_type = [](type_entry* pointer) { return pointer; };
    operand_adapter_hooks.enter_string_literal = [](constant_entry*) {};
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
    operand_adapter_hooks.check_temporary_constant = [](constant_entry*) {};
  }
  void TearDown() override {
    fe_adapter_hooks = saved_adapter_hooks_;
    operand_adapter_hooks = {};
  }
  fe_adapter_hook_table saved_adapter_hooks_ = {};

  static routine_supplement* Supplement(const char* name) {
    return f_skip_typerefs(RoutineOf(name)->type)->routine.supplement;
  }

  struct Case {
    const char* call;
    Strings messages;
  };
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      Scan(c.call);
      EXPECT_EQ(Reported(), c.messages) << c.call;
    }
  }
};

TEST_F(FormatChecks, PrintfConversionsAgainstTheirArguments) {
  Check({
      {"pf(\"%d %s\\n\", i, s)", {}},
      {"pf(\"%d %s\\n\", i)", {"1: Warning[Pe224]"}},
      {"pf(\"%d\\n\", i, i)", {"1: Warning[Pe225]"}},
      {"pf(\"%ld\", i)", {"1: Warning[Pe181]"}},
      {"pf(\"%d\", l)", {"1: Warning[Pe181]"}},
      {"pf(\"%s\", 3)", {"1: Warning[Pe181]"}},
      // Outside strict mode a pointer passes for an integer of its size.
      {"pf(\"%d\", s)", {}},
      {"pf(\"%s\", l)", {"1: Warning[Pe181]"}},
      {"pf(\"%y\", i)", {"1: Warning[Pe226]"}},
      // Only the signedness differs, or the conversion does not care.
      {"pf(\"%u %x %d\", -1, i, u)", {"1: Remark[Pe181]"}},
      // The integer promotions and the default argument promotions meet.
      {"pf(\"%c %hd %hhu %f %f %lu\", c, h, c, f, d, 1ul)", {}},
      {"pf(\"%s %s %p %p\", s, cs, ip, s)", {}},
      {"pf(\"%n\", ip)", {}},
      {"pf(\"%n\", &l)", {"1: Warning[Pe181]"}},
      {"pf(\"%-08.3f%%\", d)", {}},
      // "*" widths and precisions take an int each, in front of the value.
      {"pf(\"%*.*d\", i, i, i)", {}},
      {"pf(\"%*d\", l, i)", {"1: Warning[Pe181]"}},
      // A literal percent sign and text only.
      {"pf(\"100%%\")", {}},
  });
}

TEST_F(FormatChecks, PositionalArgumentNumbers) {
  Check({
      {"pf(\"%1$d %1$d\", i)", {}},
      {"pf(\"%1$d %1$s\", i)", {"1: Warning[Pe181]"}},
      {"pf(\"%2$s %1$d\", i, s)", {}},
      {"pf(\"%0$d\", i)", {"1: Warning[Pe1400]"}},
      {"pf(\"%2$d\", i)", {"1: Warning[Pe224]"}},
      // Numbers from 100 on are not followed.
      {"pf(\"%100$d\", i)", {}},
      // After a numbered conversion, spare arguments are no fault.
      {"pf(\"%1$d\", i, i)", {}},
  });
}

TEST_F(FormatChecks, ScanfConversionsTakeAddresses) {
  Check({
      {"sf(\"%d %ld %f %lf\", &i, &l, &f, &d)", {}},
      {"sf(\"%d\", &c)", {"1: Warning[Pe181]"}},
      {"sf(\"%d\", i)", {"1: Warning[Pe181]"}},
      {"sf(\"%s %c %[^,] %[]x]\", s, s, s, s)", {}},
      {"sf(\"%*d %d\", &i)", {}},
      {"sf(\"%u\", &i)", {}},
      // A result cannot be stored through a pointer to const, though it points to an int.
      {"sf(\"%d\", (const int *)ip)", {"1: Remark[Pe181]"}},
      {"sf(\"%5d%n\", &i, &i)", {}},
      {"sf(\"%[abc\", s)", {"1: Warning[Pe226]"}},
  });
}

TEST_F(FormatChecks, TheFormatArgumentIsFoundWhereverItStands) {
  Check({
      // The format after a buffer parameter: the routine names no format position, so the
      // last declared parameter holds it.
      {"spf(s, \"%d\", l)", {"1: Warning[Pe181]"}},
      // Through a cast and through a routine that passes one of its arguments on.
      {"pf((const char *)\"%d\", l)", {"1: Warning[Pe181]"}},
      {"pf(pass(1, \"%d\"), l)", {"1: Warning[Pe181]"}},
      // Not a literal: nothing to check.
      {"pf(cs, l)", {}},
      {"pf(pass(1, cs), l)", {}},
      // A routine without a format kind is left alone.
      {"plain(\"%d\", l)", {}},
  });
}

TEST_F(FormatChecks, SentinelArgumentsAndNonnullParameters) {
  Supplement("execish")->sentinel_position = 1;
  Supplement("twoargs")->param_types->next->flags_b |= ptf2_nonnull;
  Check({
      {"execish(\"a\", \"b\", (char *)0)", {}},
      {"execish(\"a\", \"b\", 0)", {}},
      {"execish(\"a\", \"b\", s)", {"1: Warning[Pe1546]"}},
      // The sentinel falls on the declared parameter (GNU rules are off: C mode).
      {"execish((char *)0)", {}},
      {"execish(s)", {"1: Warning[Pe1546]"}},
      {"twoargs(s, 0)", {"1: Warning[Pe1622]"}},
      {"twoargs(s, (int *)0)", {"1: Warning[Pe1622]"}},
      {"twoargs(s, ip)", {}},
  });
  Supplement("execish")->sentinel_position = 3;
  Check({{"execish(\"a\", (char *)0)", {"1: Warning[Pe1547]"}}});
}

std::string Printed(const RequirementValueSet& set) {
  std::ostringstream text;
  set.Print(text);
  return text.str();
}

std::string Printed(const LibraryRequirement* record) { return Printed(record->Values()); }

TEST(FormatterRequirements, EachConversionNamesTheFeaturesItNeeds) {
  struct Case {
    bool is_printf;
    const char* format;
    const char* features;
  };
  const Case cases[] = {
      {true, "plain text, 100%% sure", ""},
      {true, "%d %x %o %X %c %s", ""},
      {true, "%-+# 0d", "flags"},
      {true, "%08d", "flags,widths"},
      {true, "%*d %.*s %.3f", "floats,widths"},
      {true, "%.d", ""},
      {true, "%hd %hhx %Lf %td %zu", "floats,int_specials,qualifiers"},
      {true, "%lld %jd", "long_longs,qualifiers"},
      {true, "%ld %i %p", "int_specials,qualifiers"},
      {true, "%a", "floats,hex_floats"},
      {true, "%lc %ls %n", "multibytes,n_formatters,qualifiers"},
      {true, "%[", ""},
      // An invalid conversion makes every feature possible and ends the scan.
      {true, "%y %f", "unknown"},
      {true, "%d %", "unknown"},
      {false, "%*d %5s %ld", "assign_suppressions"},
      {false, "%lld %jd %e %a", "floats,long_longs"},
      {false, "%i %u %p", ""},
      {false, "%[]a-z] %[^]x]%n", "n_formatters,scansets"},
      {false, "%l[abc]", "multibytes,scansets"},
      {false, "%ls %5.2f", "unknown,multibytes"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Printed(require_format_string_features(c.is_printf, nullptr, c.format)), c.features) << c.format;
}

TEST(FormatterRequirements, MultibyteCharactersAddTheirFeatureToEveryCall) {
  bool saved = multibyte_chars_enabled;
  multibyte_chars_enabled = true;
  EXPECT_EQ(Printed(require_format_string_features(true, nullptr, "%d")), "multibytes");
  EXPECT_EQ(Printed(require_unknown_format_features(false, nullptr)), "unknown,multibytes");
  multibyte_chars_enabled = saved;
}

TEST_F(FormatChecks, CallsRegisterTheirFormattersFeatures) {
  auto registered = [](const char* name, const char* features) {
    const auto& entries = RequirementRegistry::Instance().Entries();
    auto found = entries.find(name);
    if (found == entries.end()) return false;
    for (const LibraryRequirement& record : found->second)
      if (Printed(record.Values()) == features) return true;
    return false;
  };
  Scan("pf(\"%d %5.1f\", i, d)");
  EXPECT_TRUE(registered("_Printf", "floats,widths"));
  Scan("sf(\"%ld %[a-z]\", &l, s)");
  EXPECT_TRUE(registered("_Scanf", "scansets"));
  // A format that is no literal may need every feature.
  Scan("spf(s, cs, i)");
  EXPECT_TRUE(registered("_Printf", "unknown"));
  // Without its format argument the call registers nothing (the call is refused).
  size_t before = RequirementRegistry::Instance().Entries().at("_Scanf").size();
  Scan("sf()");
  Scan("plain(cs)");
  EXPECT_EQ(RequirementRegistry::Instance().Entries().at("_Scanf").size(), before);
}

TEST_F(FormatChecks, TheUnitKeepsItsCallsRecordsForItsModule) {
  take_formatter_requirements();
  Scan("pf(\"%d %5.1f\", i, d)");
  Scan("pf(\"%-d\", i)");
  Scan("pf(\"%d %5.1f\", i, d)");
  const std::vector<const LibraryRequirement*> taken = take_formatter_requirements();
  ASSERT_EQ(taken.size(), 3u) << "one record a call";
  EXPECT_EQ(Printed(taken[0]), "floats,widths");
  EXPECT_EQ(Printed(taken[1]), "flags");
  EXPECT_EQ(taken[2], taken[0]);
  EXPECT_TRUE(take_formatter_requirements().empty()) << "taken once";
}

}  // namespace
