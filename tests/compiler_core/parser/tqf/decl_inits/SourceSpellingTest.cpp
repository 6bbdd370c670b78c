// Types and initial values read from C declarations and written back through the IL-to-text
// printer as messages set it up: each comes out as the declaration spells it.
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"

namespace {

class SourceSpelling : public InitializerFixture {
protected:
  SourceSpelling() {
    // Pointers in the default memory are written without a memory keyword.
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t) { return true; };
    // With the language extensions on, complex types are written with the GNU keyword.
    saved_extension_mode_ = extension_mode;
    extension_mode = 0;
    // A __typeof__ operand names what it reads; which names are used is not looked at here.
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t, uint8_t, void*, uint32_t, const source_position*) {};
  }
  ~SourceSpelling() override {
    extension_mode = saved_extension_mode_;
    pending_ref_hooks.record_symbol_reference_full = nullptr;
  }

  int32_t saved_extension_mode_;

  static std::string TypeText(const type_entry* type) {
    std::string text;
    output_control_block control = pa_text_into(text);
    form_type(type, &control);
    return text;
  }
  static std::string ValueText(const constant_entry* constant) {
    if (!constant) return "no constant";
    std::string text;
    output_control_block control = pa_text_into(text);
    form_constant(constant, false, &control);
    return text;
  }
};

TEST_F(SourceSpelling, DeclaredTypesAndValuesPrintAsWritten) {
  struct Case {
    const char* text;
    const char* type;
    const char* value;
  } cases[] = {
      {"unsigned long long t = 5ULL;", "unsigned long long", "5ULL"},
      {"long t = -9L;", "long", "-9L"},
      {"int *t = (int *)16;", "int *", "(int *)16"},
      {"char (*t)(int, ...);", "char (*)(int, ...)", "no constant"},
      {"enum e { A, B } t = B;", "enum e", "(enum e)1"},
      {"_Bool t = 1;", "_Bool", "(_Bool)1"},
      {"float t = 1.5F;", "float", "1.5F"},
      {"static const unsigned char t[3] = {1, 200};", "unsigned char const [3]", "{1, 200, 0}"},
      {"static int t[2][2] = {{1}, {-65}};", "int [2][2]", "{{1, 0}, {-65, 0}}"},
      {"_Complex double t = 2.0;", "double _Complex", "(2.0 + 0.0*__I__)"},
      {"double _Imaginary t;", "double _Imaginary", "no constant"},
      {"int (*t)[3];", "int (*)[3]", "no constant"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unit(c.text, ld_ansi_c, true), std::vector<std::string>{}) << c.text;
    variable_entry* t = VariableOf("t");
    ASSERT_NE(t, nullptr) << c.text;
    try {
      EXPECT_EQ(TypeText(t->type), c.type) << c.text;
      EXPECT_EQ(ValueText(ConstantOf("t")), c.value) << c.text;
    } catch (...) {
      ADD_FAILURE() << c.text << " stopped: " << TakePrinted();
    }
  }
}

// GNU C's __typeof__ keeps what it was written with: the operand of file scope or the type.
// (An operand that is an operation, not a name or a constant, prints as "<expression>".)
TEST_F(SourceSpelling, TypeofSpecifiersPrintTheirOperand) {
  struct Case {
    const char* text;
    const char* type;
  } cases[] = {
      {"long x; __typeof__(x) t;", "__typeof__(x)"},
      {"__typeof__(int *) t;", "__typeof__(int *)"},
      {"char x[3]; __typeof__(x) t[2];", "__typeof__(x) [2]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unit(c.text, ld_ansi_c, true, true, 40000), std::vector<std::string>{}) << c.text;
    variable_entry* t = VariableOf("t");
    ASSERT_NE(t, nullptr) << c.text;
    try {
      EXPECT_EQ(TypeText(t->type), c.type) << c.text;
    } catch (...) {
      ADD_FAILURE() << c.text << " stopped: " << TakePrinted();
    }
  }
}

}  // namespace
