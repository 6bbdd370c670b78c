// The STM8 intrinsic table and the comparison of declarations with its descriptors.
#include "compiler_core/stm8/data/TaIntrinsic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Parameters = std::vector<std::pair<TcType::Number, int32_t>>;

// One expected table entry; each parameter is a pair of its type and its kind.
struct Row {
  int32_t number;
  const char* name;
  TcType::Number returnType;
  Parameters parameters;
};

// The numbers have a gap, 11 being followed by 13, so a row's position cannot stand in for its
// number and each row states it.
TEST(TaIntrinsic, RegistersTheThirteenIntrinsics) {
  // The three bit intrinsics share one signature: a near pointer and an unsigned char, both of
  // kind 0.
  const Parameters bit = {{TcType::kNearPointer, 0}, {TcType::kUnsignedChar, 0}};
  const Row rows[] = {{0, "__no_operation", TcType::kVoid, {}},
                      {1, "__halt", TcType::kVoid, {}},
                      {2, "__trap", TcType::kVoid, {}},
                      {3, "__wait_for_event", TcType::kVoid, {}},
                      {4, "__wait_for_interrupt", TcType::kVoid, {}},
                      {5, "__enable_interrupt", TcType::kVoid, {}},
                      {6, "__disable_interrupt", TcType::kVoid, {}},
                      {7, "__get_interrupt_state", TcType::kUnsignedChar, {}},
                      {8, "__set_interrupt_state", TcType::kVoid, {{TcType::kUnsignedChar, 1}}},
                      {9, "__BCPL", TcType::kVoid, bit},
                      {10, "__BRES", TcType::kVoid, bit},
                      {11, "__BSET", TcType::kVoid, bit},
                      {13, "__low_level_init", TcType::kShort, {}}};
  TaIntrinsic intrinsics;
  for (const Row& row : rows) {
    const IntrinsicDescriptor* descriptor = intrinsics.Find(row.name);
    // An assertion, because the lines after it dereference the descriptor.
    ASSERT_NE(descriptor, nullptr) << row.name;
    EXPECT_EQ(descriptor->Number(), row.number) << row.name;
    EXPECT_EQ(descriptor->ReturnType(), row.returnType) << row.name;
    EXPECT_EQ(descriptor->SecondWord(), 0);
    // The list is rebuilt through the indexed accessors, so a single comparison covers the count,
    // the order, the types and the kinds.
    Parameters parameters;
    for (size_t i = 0; i < descriptor->ParameterCount(); ++i)
      parameters.emplace_back(descriptor->ParameterType(i), descriptor->ParameterKind(i));
    EXPECT_EQ(parameters, row.parameters) << row.name;
  }
  // This name shares a long prefix with the registered "__low_level_init", so a lookup that
  // accepted prefixes would fail here.
  EXPECT_EQ(intrinsics.Find("__low_level_initialise"), nullptr);
}

// A declaration seen in the program: no number, every parameter of any kind.
IntrinsicDescriptor Declaration(const char* name, TcType::Number returnType, std::vector<TcType::Number> types) {
  // Without a number the declaration can match a descriptor of whatever number, and kAnyKind does
  // the same for kinds: it matches kind 1 of __set_interrupt_state and kind 0 of __BSET below.
  IntrinsicDescriptor declaration(std::nullopt, name, returnType, 0);
  for (TcType::Number type : types) declaration.AddParameter(type, IntrinsicDescriptor::kAnyKind);
  return declaration;
}

TEST(TaIntrinsic, DeclarationsMatchOnlyTheRegisteredSignature) {
  TaIntrinsic intrinsics;
  // The cases keep references to what Find returned, so the table stays in scope until the loop is
  // done.
  const IntrinsicDescriptor& set = *intrinsics.Find("__set_interrupt_state");
  const IntrinsicDescriptor& bset = *intrinsics.Find("__BSET");
  struct Case {
    IntrinsicDescriptor declaration;
    const IntrinsicDescriptor& registered;
    bool matches;
  };
  // Each mismatch departs from the registered descriptor in one respect: in turn a parameter type,
  // the return type, the parameter count, the pointer type and the name.
  const Case cases[] = {
      {Declaration("__set_interrupt_state", TcType::kVoid, {TcType::kUnsignedChar}), set, true},
      {Declaration("__set_interrupt_state", TcType::kVoid, {TcType::kChar}), set, false},
      {Declaration("__set_interrupt_state", TcType::kShort, {TcType::kUnsignedChar}), set, false},
      {Declaration("__set_interrupt_state", TcType::kVoid, {}), set, false},
      {Declaration("__BSET", TcType::kVoid, {TcType::kNearPointer, TcType::kUnsignedChar}), bset, true},
      {Declaration("__BSET", TcType::kVoid, {TcType::kFarPointer, TcType::kUnsignedChar}), bset, false},
      {Declaration("__BRES", TcType::kVoid, {TcType::kNearPointer, TcType::kUnsignedChar}), bset, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntrinsicDescriptorMatch(c.declaration, c.registered), c.matches) << c.declaration.Name();
    // The comparison must be symmetric: the absent number and the open kinds work on either side.
    EXPECT_EQ(IntrinsicDescriptorMatch(c.registered, c.declaration), c.matches) << c.declaration.Name();
  }
}

TEST(TaIntrinsic, NumbersAndExactKindsDecideBetweenDescriptors) {
  IntrinsicDescriptor a(8, "f", TcType::kVoid, 0);
  IntrinsicDescriptor b(9, "f", TcType::kVoid, 0);
  EXPECT_FALSE(IntrinsicDescriptorMatch(a, b));
  // The parameter is added only after the comparison with b, so there the numbers 8 and 9 alone
  // made the difference. From here on a is the baseline.
  a.AddParameter(TcType::kChar, 0);
  IntrinsicDescriptor c(8, "f", TcType::kVoid, 0);
  c.AddParameter(TcType::kChar, 1);
  EXPECT_FALSE(IntrinsicDescriptorMatch(a, c));
  // Differs from a only in the last constructor argument, 1 instead of 0.
  IntrinsicDescriptor d(8, "f", TcType::kVoid, 1);
  d.AddParameter(TcType::kChar, 0);
  EXPECT_FALSE(IntrinsicDescriptorMatch(a, d));
  // Equal to a in every argument, which shows that the mismatches above come from the one changed
  // value.
  IntrinsicDescriptor e(8, "f", TcType::kVoid, 0);
  e.AddParameter(TcType::kChar, 0);
  EXPECT_TRUE(IntrinsicDescriptorMatch(a, e));
}

}  // namespace
