// The optimizer's small queries on hand-made IR and values.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/output/GoQueries.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using OptimizerQueries = OutputFixture;

TEST_F(OptimizerQueries, AnAddressIsDirectOnlyWhereItIsConsumedAsOne) {
  struct Case {
    const char* statement;
    bool direct;
  };
  // In each statement the address asked about is the variable address of v2.
  const Case cases[] = {
      {"expr (load int var=v1 off=0 (varaddr int* v2))", true},
      {"expr (load int (addradd int* (varaddr int* v2) (const int 2)))", true},
      {"expr (store int var=v1 off=0 (varaddr int* v2) (const int 1))", true},
      {"expr (store int* var=v3 off=0 (varaddr int** v3) (varaddr int* v2))", false},
      {"return (varaddr int* v2)", false},
      {"expr (add int (conv int (varaddr int* v2)) (const int 1))", false},
  };
  for (const Case& c : cases) {
    GoRootCvm* root = Read(std::string(c.statement) + "\n");
    const GoExprCvm* address = nullptr;
    for (const GoExprCvm* node = root->Op1()->FirstLeaf(); node; node = node->PostOrderNext())
      if (const GoVarAddrCvm* variable = node->AsVarAddr(); variable && variable->Variable()->CommonPart()->Serial() == 2)
        address = node;
    ASSERT_NE(address, nullptr) << c.statement;
    EXPECT_EQ(GoIsDirectAccessAddress(*address), c.direct) << c.statement;
  }
}

TEST_F(OptimizerQueries, AccessTargetsMatchTheirBaseOffsetAndPointedToPart) {
  GoRootCvm* root = Read("expr (load int (addradd int* (load int* var=v1 off=0 (varaddr int** v1)) (const int 2)))\n");
  GoAccessTargetList targets;
  targets.AddAccess(*root->Op1());
  ASSERT_EQ(targets.Targets().size(), 1u);
  const GoVar* pointer = universe.Function().VarTab().BySerial(1);
  PaType* pointerType = universe.TypeNamed("int*");
  PaType* value = universe.TypeNamed("int");
  EXPECT_TRUE(targets.Contains(pointer, 0, pointerType, 2, value));
  EXPECT_FALSE(targets.Contains(pointer, 0, pointerType, 4, value));
  // Without a pointed-to type, what lies behind the pointer does not matter.
  EXPECT_TRUE(targets.Contains(pointer, 0, pointerType, 4, nullptr));
  EXPECT_FALSE(targets.Contains(pointer, 1, pointerType, 2, nullptr));
}

// struct { int a; int b : 3; union { uchar c; int i; } u; struct { uchar x; uchar y; } s; }
// with int two bytes wide: a at 0, b at 2, u at 4, s at 6.
TEST_F(OptimizerQueries, AFieldIsFoundOnlyWhereItAloneStartsWithThatSize) {
  const auto aggregate = [](uint8_t kind, uint64_t size,
                            std::initializer_list<std::pair<field_entry*, uint64_t>> fields) {
    type_entry* record = alloc_type(kind);
    record->size = size;
    record->alignment = 1;
    field_entry** tail = &record->class_type.fields;
    for (auto [field, offset] : fields) {
      field->offset = offset;
      *tail = field;
      tail = &field->next;
    }
    return record;
  };
  const auto field = [](type_entry* type) {
    field_entry* made = alloc_field();
    made->type = type;
    return made;
  };
  type_entry* integer = cached_integer_type(ik_int);
  type_entry* byte = cached_integer_type(ik_unsigned_char);
  field_entry *a = field(integer), *b = field(integer), *c = field(byte), *i = field(integer), *x = field(byte),
              *y = field(byte);
  // A bit-field starts where its storage unit does.
  b->flags |= ff_bit_field;
  b->container_offset = 2;
  b->bit_size = 3;
  field_entry* u = field(aggregate(tk_union, 2, {{c, 0}, {i, 0}}));
  field_entry* s = field(aggregate(tk_struct, 2, {{x, 0}, {y, 1}}));
  ASSERT_EQ(pa_type_for(integer)->Size(), 2u);
  PaType* outer = pa_type_for(aggregate(tk_struct, 8, {{a, 0}, {b, 2}, {u, 4}, {s, 6}}));
  struct Case {
    const char* name;
    uint64_t offset, size;
    field_entry* found;
  };
  const Case cases[] = {
      {"a member of the size asked", 0, 2, a},
      {"a size no member at the offset has", 0, 1, nullptr},
      {"a bit-field", 2, 2, nullptr},
      {"a union as a whole", 4, 2, u},
      {"inside a union, where two members start", 4, 1, nullptr},
      {"a member of a nested structure", 7, 1, y},
      {"past the end", 8, 1, nullptr},
  };
  for (const Case& k : cases) {
    const std::optional<GoFieldAt> at = GoFindFieldAt(outer, k.offset, k.size);
    EXPECT_EQ(at ? at->field : nullptr, k.found) << k.name;
  }
}

TEST_F(OptimizerQueries, ScalarsConvertToTheDoubleOfTheirValue) {
  PaType* integer = universe.TypeNamed("long");
  for (int64_t number : {0LL, 1LL, -5LL, 123456789LL, -2147483648LL}) {
    SsValue value = SsValue::Zero(*integer->SsType());
    value.AssignS64(number);
    EXPECT_EQ(GoValueToDouble(value), double(number)) << number;
  }
  const SsValue half = SsValue::FromText(*universe.TypeNamed("float")->SsType(), "0.5");
  EXPECT_EQ(GoValueToDouble(half), 0.5);
  const SsValue tenth = SsValue::FromText(*universe.TypeNamed("float")->SsType(), "0.1");
  EXPECT_EQ(GoValueToDouble(tenth), double(0.1f));
}

}  // namespace
