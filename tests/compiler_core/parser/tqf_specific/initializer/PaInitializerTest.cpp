// The initializer walk over constant records: the pieces and their order for each kind of
// initial value, zeros for gaps and tails, bit-fields packed into bytes, the kinds that have
// no static walk, the analyzer's counts, and the initializer a data symbol hands out.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/initializer/BeInitializerAnalyzer.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializerTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes each piece as one word.
class PieceWriter : public PaInitializerBasicType {
public:
  // The only piece without a leading space: the others put the space in front of their word, so a
  // finished text has single spaces between its words and none at either end.
  void Begin() override { out << "Begin"; }
  // 42 is an arbitrary mark. Walked compares it with what TraverseBasicTypes returns, which shows
  // that the walk passes on the writer's own result.
  uint64_t End() override {
    out << " End";
    return 42;
  }
  void Uninitialized(uint64_t size) override { out << " Uninitialized(" << size << ")"; }
  void Zeros(uint64_t size) override { out << " Zeros(" << size << ")"; }
  // The string is built from the pointer and the size, not up to the first zero, so a terminator
  // within the data stays visible in the text.
  void Bytes(uint64_t size, const uint8_t* data, uint16_t width) override {
    out << " Bytes(" << size << "," << std::string(reinterpret_cast<const char*>(data), size) << "," << width << ")";
  }
  void WideBytes(uint64_t size, const uint8_t*, uint32_t perElement, uint16_t elementSize) override {
    out << " WideBytes(" << size << "," << perElement << "," << elementSize << ")";
  }
  void SymbolAddress(PaType*, PaSymbol*, const SsValue&) override { out << " SymbolAddress"; }
  // The size of the type is part of the word because the value alone would not tell how many bytes
  // are filled: the value 4 reads Integer2(4) as an int and Integer1(4) as an unsigned char.
  void Integer(PaType* type, const SsValue& value) override { out << " Integer" << type->Size() << "(" << Text(value) << ")"; }
  void Float(PaType*, const SsValue&) override { out << " Float"; }
  void FixedPoint(PaType*, const SsValue&) override { out << " FixedPoint"; }
  void SymbolAddressOffset(PaType*, PaSymbol*, const SsValue&) override { out << " SymbolAddressOffset"; }
  void IntegerAsPointer(PaType*, const SsValue& value) override { out << " IntegerAsPointer(" << Text(value) << ")"; }

  // Read directly once a walk has ended. Nothing empties it, so each walk needs a new writer.
  std::ostringstream out;

private:
  // The digits are copied into the returned string while the local buffer still exists, so the
  // result stays valid after the call.
  static std::string Text(const SsValue& value) {
    char buffer[40];
    return value.ToDecimalString(buffer, sizeof buffer);
  }
};

// Helpers that build constant records by hand and walk them to a text. The expected texts rest on
// an int of two bytes, which is why Int gives Integer2 unless another kind is passed.
class Initializers : public IrFixture {
protected:
  // The size is that of the object to fill and may exceed the constant's; the walk then has to
  // make up the rest. The check on the result is not fatal, so the text still comes back for the
  // caller's own comparison.
  std::string Walked(uint8_t kind, constant_entry* constant, uint64_t size) {
    PieceWriter writer;
    EXPECT_EQ(PaInitializerTQF(kind, constant, size).TraverseBasicTypes(writer), 42u);
    return writer.out.str();
  }
  static constant_entry* Int(uint64_t value, uint8_t kind = ik_int) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, kind);
    return constant;
  }
  // The size is worked out here from the element's, which must already be set: four ints make 8
  // bytes. A count of 0 gives size 0, which the flexible array member relies on.
  static type_entry* ArrayOf(type_entry* element, uint64_t count) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.element_count = count;
    array->size = count * element->size;
    return array;
  }
  // A compact initializer of the type over the stream's bytes.
  constant_entry* Compact(type_entry* type, std::vector<uint8_t> stream) {
    constant_entry* constant = alloc_constant(ck_encoded_aggregate);
    constant->type = type;
    // The constant only points at the bytes, so the stream is moved into the fixture first and the
    // pointer and length are taken from the kept vector. Pointing into the parameter would leave
    // the constant dangling after the return.
    const std::vector<uint8_t>& kept = streams_.emplace_back(std::move(stream));
    constant->encoded.bytes = kept.data();
    constant->encoded.length = kept.size();
    return constant;
  }
  // Links the elements through their own next fields, so a constant can stand in one aggregate
  // only; a value needed twice has to be made twice.
  static constant_entry* Aggregate(type_entry* type, std::initializer_list<constant_entry*> elements) {
    constant_entry* aggregate = alloc_constant(ck_aggregate);
    aggregate->type = type;
    // The tail is the address of the slot to fill next: first the head of the list, then the next
    // field of the element just added. The first element therefore needs no case of its own.
    constant_entry** tail = &aggregate->aggregate.first;
    for (constant_entry* element : elements) {
      *tail = element;
      tail = &element->next;
    }
    return aggregate;
  }

private:
  // Adding at the end of a deque leaves the earlier vectors where they are, so one test can make
  // several compact constants and the byte pointers stay valid until the fixture is destroyed.
  std::deque<std::vector<uint8_t>> streams_;
};

// These kinds are decided before any constant is looked at, so null is passed throughout. The
// first two cover the whole size with one piece; the refused ones must stop with their own message
// and not yield a text.
TEST_F(Initializers, KindsWithoutAConstant) {
  EXPECT_EQ(Walked(pa_no_initializer, nullptr, 10), "Begin Uninitialized(10) End");
  EXPECT_EQ(Walked(pa_zero_initializer, nullptr, 6), "Begin Zeros(6) End");
  const struct {
    uint8_t kind;
    const char* text;
  } refused[] = {
      {pa_dynamic_initializer, "[PaInitializerTQF - TraverseBasicTypes]: Dynamic initialization here"},
      {pa_function_local_initializer, "[PaInitializerTQF - TraverseBasicTypes]: Func local initialization here"},
      {9, "[PaInitializerTQF - TraverseBasicTypes]: Funny initialization here"},
  };
  for (const auto& r : refused) EXPECT_STOP(Walked(r.kind, nullptr, 2), r.text);
}

TEST_F(Initializers, AStringShorterThanItsArrayEndsInZeros) {
  constant_entry* literal = alloc_constant(ck_string);
  literal->type = ArrayOf(cached_integer_type(ik_char), 4);
  literal->string.bytes = "abc";
  // The length counts the terminator, so the literal gives 4 bytes and the object of 10 gets 10 -
  // 4 = 6 zeros.
  literal->string.length = 4;
  // The terminator is added as a separate character because a zero inside the literal would end
  // the expected text there when it is turned into a std::string.
  EXPECT_EQ(Walked(pa_constant_initializer, literal, 10), std::string("Begin Bytes(4,abc") + '\0' + ",8) Zeros(6) End");
}

TEST_F(Initializers, ArraysPadTheElementsNotGiven) {
  // The type has four ints, 8 bytes, and two are given. The 4 bytes of zeros thus come from the
  // array's own missing elements and not from a larger object.
  constant_entry* values = Aggregate(ArrayOf(cached_integer_type(ik_int), 4), {Int(1), Int(2)});
  EXPECT_EQ(Walked(pa_constant_initializer, values, 8), "Begin Integer2(1) Integer2(2) Zeros(4) End");
  // A variable longer than its constant gets zeros after the constant's own.
  EXPECT_EQ(Walked(pa_constant_initializer, Int(5), 3), "Begin Integer2(5) Zeros(1) End");
  // A repeat holds one element and a count. The walk writes the element once per count, so three
  // unsigned chars of value 7 fill the 3 bytes without a tail.
  constant_entry* repeated = alloc_constant(ck_init_repeat);
  repeated->repeat.element = Int(7, ik_unsigned_char);
  repeated->repeat.count = 3;
  EXPECT_EQ(Walked(pa_constant_initializer, repeated, 3), "Begin Integer1(7) Integer1(7) Integer1(7) End");
}

TEST_F(Initializers, StructuresPadBeforeEachMemberAndAfterTheLast) {
  type_entry* pair = structure_of(tk_struct, 6, 2, {cached_integer_type(ik_unsigned_char), cached_integer_type(ik_int)});
  field_entry* c = pair->class_type.fields;
  c->header.name = "c";
  c->next->header.name = "i";
  // The gap comes from this offset: the unsigned char ends at 1 and the int starts at 2, which
  // gives Zeros(1). The int ends at 4 in a structure of 6 bytes, which gives Zeros(2).
  c->next->offset = 2;
  constant_entry* values = Aggregate(pair, {Int(3, ik_unsigned_char), Int(4)});
  EXPECT_EQ(Walked(pa_constant_initializer, values, 6), "Begin Integer1(3) Zeros(1) Integer2(4) Zeros(2) End");
}

TEST_F(Initializers, BitFieldsOfOneByteBecomeOneInteger) {
  // The byte order is a global setting that other tests read too, so it is saved here and put back
  // at the end. A failed EXPECT_EQ does not leave the test, so the last line is still reached.
  const bool littleEndian = target_types.little_endian;
  target_types.little_endian = true;
  type_entry* bits = structure_of(tk_struct, 1, 1, {cached_integer_type(ik_unsigned_char),
                                                    cached_integer_type(ik_unsigned_char)});
  field_entry* low = bits->class_type.fields;
  field_entry* high = low->next;
  const char* names[] = {"low", "high"};
  // The two fields of four bits share one byte, from bit 0 and bit 4. With the values 1 and 2 the
  // packed byte is 1 + (2 << 4) = 33, written as a single integer.
  uint8_t offsets[] = {0, 4};
  int i = 0;
  for (field_entry* field : {low, high}) {
    field->header.name = names[i];
    field->flags |= 0x04;  // a bit-field
    field->bit_size = 4;
    // The index moves on only here, after the name was taken with it, so names and offsets stay in
    // step.
    field->bit_offset = offsets[i++];
  }
  constant_entry* values = Aggregate(bits, {Int(1, ik_unsigned_char), Int(2, ik_unsigned_char)});
  EXPECT_EQ(Walked(pa_constant_initializer, values, 1), "Begin Integer1(33) End");
  target_types.little_endian = littleEndian;
}

// A union's value is for the member its designator names; without one, for the first.
TEST_F(Initializers, AUnionValueIsLaidOutForTheDesignatedMember) {
  // The second member covers both bytes of the union, while the first is a field of three bits.
  // Laying the value out for the wrong member would therefore show in the pieces.
  type_entry* pair = ArrayOf(cached_integer_type(ik_unsigned_char), 2);
  type_entry* either = structure_of(tk_union, 2, 1, {cached_integer_type(ik_unsigned_char), pair});
  field_entry* bits = either->class_type.fields;
  bits->header.name = "a";
  bits->flags |= 0x04;  // a bit-field
  bits->bit_size = 3;
  field_entry* chars = bits->next;
  chars->header.name = "c";
  // The designator is an element of the aggregate's list like any other and stands directly before
  // the value it applies to; it writes no piece itself.
  constant_entry* designator = alloc_constant(ck_designator);
  designator->designator.field = chars;
  constant_entry* values =
      Aggregate(either, {designator, Aggregate(pair, {Int(1, ik_unsigned_char), Int(2, ik_unsigned_char)})});
  EXPECT_EQ(Walked(pa_constant_initializer, values, 2), "Begin Integer1(1) Integer1(2) End");
}

TEST_F(Initializers, CompactInitializersReadTheirValuesFromTheStream) {
  // -2 as signed LEB128 is 0x7e; 200 as unsigned LEB128 is 0xc8 0x01.
  type_entry* pair = structure_of(tk_struct, 6, 2, {cached_integer_type(ik_unsigned_char), cached_integer_type(ik_int)});
  pair->class_type.fields->header.name = "c";
  pair->class_type.fields->next->header.name = "i";
  pair->class_type.fields->next->offset = 2;
  // The member's type decides how its bytes are read. For the unsigned char, 0xc8 0x01 is 0x48 +
  // (1 << 7) = 72 + 128 = 200. For the int, bit 6 of 0x7e is the sign, so 126 - 128 = -2. Gaps and
  // tail are not in the stream; they come from the offsets and the size.
  EXPECT_EQ(Walked(pa_constant_initializer, Compact(pair, {0xc8, 0x01, 0x7e}), 6),
            "Begin Integer1(200) Zeros(1) Integer2(-2) Zeros(2) End");
  // The stream ends after the first member: the rest of the structure is zeros.
  EXPECT_EQ(Walked(pa_constant_initializer, Compact(pair, {0x05}), 6), "Begin Integer1(5) Zeros(5) End");
  // The stream carries no element count: two values are read, its end is reached, and the other
  // two ints become 4 bytes of zeros.
  type_entry* four = ArrayOf(cached_integer_type(ik_int), 4);
  EXPECT_EQ(Walked(pa_constant_initializer, Compact(four, {0x01, 0x02}), 8),
            "Begin Integer2(1) Integer2(2) Zeros(4) End");
  // A void type tells neither how to read a value nor how many bytes it fills, so the walk has to
  // stop.
  EXPECT_STOP(Walked(pa_constant_initializer, Compact(cached_void_type(), {0x01}), 1),
              "Unexpected type in compact initializer");
}

TEST_F(Initializers, AnalyzerCountsBytesAndNonZeroBytes) {
  // The pieces are handed over directly, without a walk or Begin and End, so the counts depend on
  // these four calls alone.
  BeInitializerAnalyzer analyzer;
  const uint8_t text[] = {'a', 0, 'b', 0};
  analyzer.Bytes(4, text, 8);
  // 0x0100 fills two bytes of which one is not zero, in either byte order.
  analyzer.Integer(sint, SsValue::FromU64(*sint->SsType(), 0x0100));
  analyzer.Zeros(3);
  // The symbol is null, so the count must come from the type alone. Both bytes of the address
  // count as non-zero although the offset is 0.
  analyzer.SymbolAddressOffset(intPointer, nullptr, SsValue::FromU64(*sint->SsType(), 0));
  EXPECT_EQ(analyzer.TotalSize(), 4u + 2u + 3u + 2u);
  // Two letters of the text, one byte of the integer and both bytes of the address make 5; the
  // zeros add to the total size only.
  EXPECT_EQ(analyzer.NonZeroBytes(), 2u + 1u + 2u);
}

// A data symbol makes its initializer once, from the record's value and its allocated size;
// a constant is its own value.
TEST_F(Initializers, ADataSymbolHandsOutOneInitializerOfItsValue) {
  // Makes a new record for each call, so no case can be handed an initializer that an earlier one
  // already made.
  auto variable = [](uint8_t init_kind, constant_entry* value) {
    variable_entry* record = alloc_variable(1);
    record->type = cached_integer_type(ik_int);
    record->init_kind = init_kind;
    record->initializer = value;
    return VariableSymbolFor(record);
  };
  auto walked = [](PaInitializer* initializer) {
    PieceWriter writer;
    initializer->TraverseBasicTypes(writer);
    return writer.out.str();
  };
  PaVariableSymbolTQF* initialized = variable(1, Int(7));
  PaInitializer* first = initialized->Initializer();
  ASSERT_NE(first, nullptr);
  // The pointers are compared, not the contents: a second call must return the same object.
  EXPECT_EQ(initialized->Initializer(), first);
  EXPECT_EQ(walked(first), "Begin Integer2(7) End");
  // Without a value the init kind alone decides: 0 leaves the object uninitialized and 3 fills it
  // with zeros. The size of 2 comes from the int type of the record.
  EXPECT_EQ(walked(variable(0, nullptr)->Initializer()), "Begin Uninitialized(2) End");
  EXPECT_EQ(walked(variable(3, nullptr)->Initializer()), "Begin Zeros(2) End");
  // The object's alignment rounds the size the walk fills up to.
  PaVariableSymbolTQF* aligned = variable(1, Int(1, ik_unsigned_char));
  aligned->Variable()->type = cached_integer_type(ik_unsigned_char);
  aligned->Variable()->object_alignment = 4;
  EXPECT_EQ(walked(aligned->Initializer()), "Begin Integer1(1) Zeros(3) End");
  // A constant symbol has no variable record; the size of 2 comes from the constant's own type.
  EXPECT_EQ(walked(ConstantSymbolFor(Int(300))->Initializer()), "Begin Integer2(300) End");
}

// A GNU C flexible array member initialized in a static object: its elements follow the
// structure's own bytes, and the variable takes room for them (rounded to its alignment), in
// either form of the constant. Without the front end's mark the structure's size stays.
TEST_F(Initializers, AFlexibleArrayMembersElementsGetRoomAndValues) {
  type_entry* sint_type = cached_integer_type(ik_int);
  // The array member has no elements, so it adds nothing to the structure's size of 2. Its offset
  // of 2 is where the structure ends and the extra elements begin.
  type_entry* flexible = structure_of(tk_struct, 2, 1, {sint_type, ArrayOf(sint_type, 0)});
  flexible->class_type.fields->next->offset = 2;
  auto symbol = [&](constant_entry* value, bool marked, uint64_t alignment) {
    variable_entry* record = alloc_variable(1);
    record->type = flexible;
    record->init_kind = 1;
    record->initializer = value;
    record->object_alignment = alignment;
    if (marked) record->flags[2] |= vf2_flexible_array_initializer;
    return VariableSymbolFor(record);
  };
  auto walked = [](PaVariableSymbolTQF* variable) {
    PieceWriter writer;
    variable->Initializer()->TraverseBasicTypes(writer);
    return writer.out.str();
  };
  // The inner aggregate has an array type of two elements of its own, since the member's type says
  // 0 and could not tell how many there are.
  constant_entry* aggregate = Aggregate(flexible, {Int(2), Aggregate(ArrayOf(sint_type, 2), {Int(1), Int(2)})});
  // For the stream 2, 1, 2 the room is 2 + 2 * 2 = 6 bytes. An alignment of 0 leaves that as it
  // is, and 4 rounds it up to 8, which adds Zeros(2). The stream with only the 3 has no elements,
  // so even with the mark the size stays 2.
  const struct {
    constant_entry* value;
    bool marked;
    uint64_t alignment;
    uint64_t allocated;
    const char* pieces;
  } cases[] = {
      {Compact(flexible, {0x02, 0x01, 0x02}), true, 0, 6, "Begin Integer2(2) Integer2(1) Integer2(2) End"},
      {Compact(flexible, {0x02, 0x01, 0x02}), true, 4, 8, "Begin Integer2(2) Integer2(1) Integer2(2) Zeros(2) End"},
      {aggregate, true, 0, 6, "Begin Integer2(2) Integer2(1) Integer2(2) End"},
      {Compact(flexible, {0x03}), true, 0, 2, "Begin Integer2(3) End"},
      {Compact(flexible, {0x03}), false, 0, 2, "Begin Integer2(3) End"},
  };
  for (const auto& c : cases) {
    PaVariableSymbolTQF* variable = symbol(c.value, c.marked, c.alignment);
    EXPECT_EQ(variable->AllocatedSize(), c.allocated) << c.pieces;
    EXPECT_EQ(walked(variable), c.pieces);
  }
}

// A label address in data (GNU C tables for computed goto) is the label's dispatch number; the
// difference of two is the difference of their numbers.
TEST_F(Initializers, LabelAddressesAreTheirDispatchNumbers) {
  // The address constants point at these entries, so the labels have to outlive the walks below.
  std::deque<label_entry> labels(2);
  LabelSymbolFor(&labels[0])->SetDispatchNumber(1);
  LabelSymbolFor(&labels[1])->SetDispatchNumber(4);
  // The caller chooses the type, which gives the piece its width. Each call makes a new constant,
  // so the same label can be used again in the difference.
  auto address_of = [&](label_entry* label, type_entry* type) {
    constant_entry* constant = alloc_constant(ck_address);
    constant->address.address_kind = ak_label;
    constant->address.entity = label;
    constant->type = type;
    return constant;
  };
  type_entry* pointer = intPointer->FrontEndType();
  EXPECT_EQ(Walked(pa_constant_initializer, address_of(&labels[1], pointer), 2), "Begin IntegerAsPointer(4) End");
  // 1 - 4 = -3. The difference has type int and is written as a signed integer, whereas a single
  // label address is written as a pointer.
  constant_entry* difference = alloc_constant(ck_address_difference);
  difference->type = cached_integer_type(ik_int);
  difference->difference.minuend = address_of(&labels[0], pointer);
  difference->difference.subtrahend = address_of(&labels[1], pointer);
  EXPECT_EQ(Walked(pa_constant_initializer, difference, 2), "Begin Integer2(-3) End");
  // A label of a routine that was never converted has no number.
  label_entry unconverted{};
  EXPECT_THROW(Walked(pa_constant_initializer, address_of(&unconverted, pointer), 2), MsConsoleException);
}

}  // namespace
