// Local objects with destructors: the calls are spelled out at a block's end, in front of a
// return (after its value is saved) and in front of a jump that leaves their lifetime, newest
// first; an object the walk does not meet stops the compilation.
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LocalDestructions : public LoweringFixture {
protected:
  LocalDestructions() {
    fe_adapter_hooks.check_routine_declaration = [](routine_entry*) { return true; };
    il_lowering_active = true;
    push_lowering_context(&context, il_header.file_scope, nullptr);
    type_entry* meter = alloc_type(tk_struct);
    meter->header.name = "M";
    il_scope* members = alloc_il_scope(sk_class, 0, nullptr);
    members->assoc = meter;
    meter->class_type.supplement->scope = members;
    destructor = alloc_routine();
    destructor->special_kind = rsk_destructor;
    destructor->header.flags_b |= header_class_member;
    destructor->header.parent_scope = members;
    destructor->type = make_routine_type_with_params(cached_void_type(), make_pointer_type(meter, true, false));
    destructor->type->routine.supplement->member_class_type = meter;
    destructor->type->routine.supplement->param_types->flags_a |= ptf_hidden;
    object_type = meter;
  }
  ~LocalDestructions() override {
    reset_lowering_contexts();
    il_lowering_active = false;
  }

  // The construction of `name` in `lifetime`: an initialization statement whose record names
  // the destructor.
  statement_entry* Construct(const char* name, object_lifetime* lifetime) {
    dynamic_init* record = alloc_dynamic_init(dik_none);
    record->variable = Variable(name, object_type);
    record->variable->storage_kind = 2;
    record->routine = destructor;
    record->destruction_link = lifetime->destructions;  // newest first, as the parse lists them
    lifetime->destructions = record;
    record->destructions_lifetime = lifetime;
    statement_entry* statement = alloc_statement(stmk_lowered_init);
    statement->part_a = record;
    return statement;
  }
  static statement_entry* List(std::initializer_list<statement_entry*> statements) {
    statement_entry* first = nullptr;
    statement_entry** link = &first;
    for (statement_entry* statement : statements) {
      *link = statement;
      link = &statement->next;
    }
    return first;
  }
  static statement_entry* BlockOf(object_lifetime* lifetime, statement_entry* first) {
    statement_entry* block = Block(first);
    static_cast<block_record*>(block->part_b)->lifetime = lifetime;
    return block;
  }
  // Statements by kind: "init", "~name" for a destruction, expression text, "return",
  // "goto", nested blocks in braces.
  static std::string Shape(const statement_entry* first) {
    std::string text;
    for (const statement_entry* statement = first; statement; statement = statement->next) {
      if (!text.empty()) text += "; ";
      switch (statement->kind) {
        case stmk_lowered_init: text += "init"; break;
        case stmk_return: text += statement->expr ? "return " + Text(statement->expr) : "return"; break;
        case stmk_goto: text += "goto"; break;
        case stmk_block: text += "{" + Shape(static_cast<statement_entry*>(statement->part_a)) + "}"; break;
        case stmk_expression:
          if (is_operation(statement->expr, eok_call))
            text += "~" + Text(first_operand(first_operand(statement->expr)->next));
          else
            text += Text(statement->expr);
          break;
        default: text += "kind" + std::to_string(statement->kind);
      }
    }
    return text;
  }

  lowering_context context;
  routine_entry* destructor = nullptr;
  type_entry* object_type = nullptr;
};

TEST_F(LocalDestructions, EveryExitDestroysWhatItLeavesNewestFirst) {
  object_lifetime outer{};
  outer.kind = olk_block;
  object_lifetime inner{};
  inner.kind = olk_block;
  inner.parent = &outer;
  outer.first_child = &inner;
  statement_entry* jump = alloc_statement(stmk_goto);
  jump->part_b = &outer;  // the lifetime shared with its target
  statement_entry* nested = BlockOf(&inner, List({Construct("c", &inner), ExprStatement("x"), jump}));
  statement_entry* leave = alloc_statement(stmk_return);
  leave->expr = Value("v");
  statement_entry* body =
      BlockOf(&outer, List({Construct("a", &outer), Construct("b", &outer), nested, ExprStatement("y"), leave}));
  insert_local_destructions(body);
  EXPECT_EQ(Shape(static_cast<statement_entry*>(body->part_a)),
            "init; init; {init; x; {~c; goto}}; y; {t = v; ~b; ~a; return t}");

  // Falling off a block's end destroys the block's own objects.
  object_lifetime plain{};
  plain.kind = olk_block;
  statement_entry* simple = BlockOf(&plain, List({Construct("p", &plain), ExprStatement("z")}));
  insert_local_destructions(simple);
  EXPECT_EQ(Shape(static_cast<statement_entry*>(simple->part_a)), "init; z; ~p");
}

TEST_F(LocalDestructions, AnObjectTheWalkDoesNotMeetStops) {
  object_lifetime outer{};
  outer.kind = olk_block;
  object_lifetime hidden{};
  hidden.kind = olk_expr_temporary;
  hidden.parent = &outer;
  outer.first_child = &hidden;
  Construct("h", &hidden);  // constructed inside an expression, not by a statement of the body
  statement_entry* body = BlockOf(&outer, List({Construct("a", &outer), ExprStatement("x")}));
  std::string report = StopReport([&] { insert_local_destructions(body); });
  EXPECT_NE(report.find("lower_statement: objects to destroy outside block statements: not built yet"),
            std::string::npos)
      << report;
}

}  // namespace
