// A constructor that leaves a const or reference member without an initializer: an error for a
// reference, a warning for const members alone in GNU C++ before 3.4, a discretionary error
// otherwise; the constructor the compiler defines is reported at its class.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include <gtest/gtest.h>

namespace {

class UninitializedMembers : public CplusplusObjectFixture {
protected:
  // The text as a C++ unit in the GNU C++ mode and version given.
  Strings Unit(const char* text, bool gnu, uint32_t version) {
    ForgetFreeLists();
    language_dialect = ld_cplusplus;
    scope_stack_one_time_init();
    push_file_scope(false);
    return CplusplusObjectFixture::Unit(text, ld_cplusplus, false, gnu, version);
  }
};

TEST_F(UninitializedMembers, TheSeverityFollowsTheMemberKindAndTheEmulatedGnuVersion) {
  const char* const_only = "struct C {\n const int k;\n C() { }\n};";
  const char* with_reference = "struct R {\n int& r;\n const int k;\n R() { }\n};";
  struct Case {
    bool gnu;
    uint32_t version;
    const char* text;
    Strings messages;
  };
  const Case cases[] = {
      {false, 40200, const_only, {"3: Error[Pe366]"}},
      {true, 30300, const_only, {"3: Warning[Pe366]"}},
      {true, 30400, const_only, {"3: Error[Pe366]"}},
      {true, 30300, with_reference, {"4: Error[Pe366]"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.text) + " " + std::to_string(test.version));
    EXPECT_EQ(Unit(test.text, test.gnu, test.version), test.messages);
  }
}

}  // namespace
