// The segment operators: link-time constants naming a segment declared by pragma, a pointer to
// the segment's type for its start and end, the size type of that pointer for its size; the
// target checks each use. A name that is no string literal is refused once.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"

namespace {

using Strings = std::vector<std::string>;

class SegmentOperators : public ExpressionFixture {
protected:
  SegmentOperators() {
    extension_mode = 1;
    checked().clear();
    // Every segment holds longs; pointers to them have an unsigned int size type.
    pa_segment_type = [](const char*) { return make_pointer_type(cached_integer_type(ik_long), true, false); };
    pa_check_segment_operand = [](constant_entry* constant) {
      checked().push_back(static_cast<function_name_record*>(constant->address.entity)->text);
    };
    fe_adapter_hooks.size_int_kind_for_type = [](type_entry*) { return uint8_t(ik_unsigned_int); };
  }
  ~SegmentOperators() override {
    extension_mode = 0;
    pa_segment_type = saved_segment_type_;
    pa_check_segment_operand = saved_check_;
    fe_adapter_hooks.size_int_kind_for_type = nullptr;
  }

  static Strings& checked() {
    static Strings names;
    return names;
  }

  type_entry* (*saved_segment_type_)(const char*) = pa_segment_type;
  void (*saved_check_)(constant_entry*) = pa_check_segment_operand;
};

TEST_F(SegmentOperators, EachFormIsAConstantOfItsOperatorAndSegment) {
  const struct {
    const char* text;
    int32_t kind;
    bool pointer;
  } cases[] = {
      {"__segment_begin(\"DATA\")", 0, true},  {"__sfb(\"DATA\")", 0, true},
      {"__segment_end(\"DATA\")", 1, true},    {"__section_end(\"DATA\")", 1, true},
      {"__segment_size(\"DATA\")", 2, false}, {"__sfs(\"DATA\")", 2, false},
  };
  Declare("int i;");
  for (const auto& c : cases) {
    operand value = Scan(c.text, ectx_constant, false);
    ASSERT_EQ(value.kind, opk_constant) << c.text;
    const constant_entry& constant = value.value.constant;
    ASSERT_EQ(constant.kind, ck_address) << c.text;
    ASSERT_EQ(constant.address.address_kind, ak_function_name) << c.text;
    auto* record = static_cast<function_name_record*>(constant.address.entity);
    EXPECT_STREQ(record->text, "DATA") << c.text;
    EXPECT_EQ(record->value, c.kind) << c.text;
    if (c.pointer) {
      EXPECT_TRUE(is_pointer_type(value.type)) << c.text;
      EXPECT_EQ(f_skip_typerefs(type_pointed_to(value.type)), cached_integer_type(ik_long)) << c.text;
    } else {
      EXPECT_EQ(value.type, cached_integer_type(ik_unsigned_int)) << c.text;
    }
  }
  EXPECT_EQ(checked(), Strings(6, "DATA"));
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(SegmentOperators, ANameThatIsNoStringLiteralIsRefusedOnce) {
  Declare("int i;");
  for (const char* text : {"__segment_begin(DATA)", "__segment_size(i + 1)"}) {
    EXPECT_EQ(Scan(text).kind, opk_error) << text;
    EXPECT_EQ(Reported(), Strings{"1: Error[Pe1038]"}) << text;
  }
  EXPECT_EQ(checked(), Strings{});
}

}  // namespace
