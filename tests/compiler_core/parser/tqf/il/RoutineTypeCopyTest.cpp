// A copied routine type has its own supplement and parameter records, yet the walker reaches
// the same entries through it in the same order and the printer writes the same text.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The walk as the pointer callback meets it: entries named by the test by their name, the
// others (records of the copy's own) by their kind only.
std::map<const void*, std::string> walk_names;
std::vector<std::string> walked;
// The routine type walked: other types are met but not entered, so that what the walk shows is
// the routine type's own records (their derived-type lists lead to every type made from them).
const void* walked_type;

void* note_pointer(void* pointer, uint8_t kind) {
  auto found = walk_names.find(pointer);
  std::string name = !pointer ? "null" : found == walk_names.end() ? "entry" : found->second;
  walked.push_back(name + "/" + std::to_string(kind));
  return pointer;
}

class RoutineTypeCopy : public TypeSystemFixture {
protected:
  RoutineTypeCopy() {
    walk_names.clear();
    init_il_walk();
  }

  template <class Entry>
  static Entry* Named(Entry* entry, const char* name) {
    walk_names[entry] = name;
    return entry;
  }
  static std::vector<std::string> Walk(type_entry* type) {
    walked.clear();
    walked_type = type;
    auto enter = [](void* entry, uint8_t kind) { return kind == iek_type && entry != walked_type ? 1 : 0; };
    walk_entry_with_callbacks(nullptr, nullptr, note_pointer, nullptr, enter, type, iek_type);
    return walked;
  }
  static std::string Text(const type_entry* type) {
    std::string text;
    output_control_block control;
    init_output_control_block(&control);
    control.c_mode = true;
    control.put_text = [](const char* piece, output_control_block* self) {
      *static_cast<std::string*>(self->user_data) += piece;
    };
    control.user_data = &text;
    form_type(type, &control);
    return text;
  }
};

TEST_F(RoutineTypeCopy, EachFieldSetWalksAndPrintsLikeTheOriginal) {
  type_entry* integer = Named(cached_integer_type(ik_int), "int");
  type_entry* character = Named(cached_integer_type(ik_char), "char");
  type_entry* char_pointer = Named(make_pointer_type(character, false, false), "char*");
  type_entry* array = Named(array_of(character, 4), "char[4]");
  type_entry* long_type = Named(cached_integer_type(ik_long), "long");

  struct Case {
    const char* what;
    type_entry* type;
    const char* text;
  };
  std::vector<Case> cases;
  cases.push_back({"no parameters", make_routine_type_with_params(integer), "int (void)"});
  cases.push_back({"two parameters", make_routine_type_with_params(long_type, integer, char_pointer),
                   "long (int, char *)"});
  type_entry* variadic = make_routine_type_with_params(integer, char_pointer);
  variadic->routine.supplement->routine_flags |= rf_ellipsis;
  variadic->routine.supplement->format_param_index = 1;
  variadic->routine.supplement->format_kind = 1;
  cases.push_back({"ellipsis and format check", variadic, "int (char *, ...)"});
  type_entry* unprototyped = make_routine_type_with_params(integer);
  unprototyped->routine.supplement->routine_flags &= uint8_t(~rf_prototyped);
  cases.push_back({"no prototype", unprototyped, "int ()"});
  type_entry* declared = make_routine_type_with_params(integer, char_pointer);
  param_type_entry* param = declared->routine.supplement->param_types;
  param->declared_type = array;
  param->name = "buffer";
  param->qualifiers = qualifier_set{tq_const, 0};
  cases.push_back({"named parameter with its declared type and qualifiers", declared, "int (char *)"});
  type_entry* defaulted = make_routine_type_with_params(integer, integer);
  expr_node* seven = alloc_expr_node(enk_constant);
  seven->type = integer;
  seven->constant = alloc_constant(ck_integer);
  seven->constant->type = integer;
  seven->constant->integer.value = 7;
  Named(seven->constant, "7");
  defaulted->routine.supplement->param_types->default_arg = seven;
  cases.push_back({"default argument", defaulted, "int (int)"});

  for (const Case& c : cases) {
    std::vector<std::string> original = Walk(c.type);
    type_entry* copy = copy_routine_type(c.type, true);
    ASSERT_NE(copy->routine.supplement, c.type->routine.supplement) << c.what;
    for (param_type_entry *a = c.type->routine.supplement->param_types, *b = copy->routine.supplement->param_types;
         a || b; a = a->next, b = b->next) {
      ASSERT_TRUE(a && b) << c.what << ": the copy has another number of parameters";
      EXPECT_NE(a, b) << c.what;
      EXPECT_EQ(a->declared_type, b->declared_type) << c.what;
      EXPECT_EQ(a->name, b->name) << c.what;
      // A default argument belongs to its routine type: the copy has its own.
      if (a->default_arg) {
        EXPECT_NE(a->default_arg, b->default_arg) << c.what;
      }
    }
    EXPECT_EQ(Walk(copy), original) << c.what;
    EXPECT_EQ(Text(copy), c.text) << c.what;
    EXPECT_EQ(Text(c.type), c.text) << c.what;
    EXPECT_EQ(copy->routine.supplement->format_param_index, c.type->routine.supplement->format_param_index) << c.what;
  }
}

}  // namespace
