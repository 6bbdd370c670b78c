// The STM8 answers to the optimizer: cluster keys by memory, the per-routine control's
// intrinsics and byte operations, and the CSE controller's candidate test and constants.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/stm8/TGoCseController.h"
#include "compiler_core/stm8/TGoTargetControl.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr uint8_t kNearData = 5;
constexpr uint8_t kFarData = 6;
// A memory whose pointers have the STM8 code of EEPROM pointers.
constexpr uint8_t kEepromData = 7;

class OptimizerControl : public IrFixture {
protected:
  OptimizerControl() {
    PaTypeToOther::Instance().RegisterInteger(integer(ik_unsigned_long), 6, &u32_);
    // Near pointers under their STM8 type code, whose width the bit-field answer reads.
    PaTypeToOther::Instance().RegisterMemoryAttribute(near_memory, TcType::kNearPointer, &nearPointer_, 2, 1, false,
                                                      true, true);
    PaTypeToOther::Instance().RegisterMemoryAttribute(kEepromData, TcType::kEepromPointer, &nearPointer_, 2, 1, false,
                                                      true, false);
    real = of(cached_float_type(fk_float));
  }
  ~OptimizerControl() override {
    for (GoCvm* node : made_) delete node;
  }

  // A static variable of file scope (storage 1) or an external one (storage 3).
  PaSymbol* Variable(PaType* type, uint8_t storage = 1) {
    variable_entry* record = alloc_variable(storage);
    record->type = type->FrontEndType();
    return VariableSymbolFor(record);
  }
  // The address of a static object of the type, as a near pointer.
  GoExprCvm* StaticAddress(PaType* type) {
    return maker.MakeSymbolAddr(Variable(type), type->WithMemoryAttribute(kNearData)->PointerToAsIs(), 0);
  }
  GoExprCvm* LoadOfStatic(PaType* type) { return maker.MakeLoad(type, StaticAddress(type), nullptr); }
  // A constant of the type holding the bits.
  GoExprCvm* Bits(PaType* type, uint64_t bits) { return maker.CreateConst(SsValue::FromU64(u32_, bits), type); }
  // Keeps the tree for the end of the test.
  template <class Node>
  Node* Kept(Node* node) {
    made_.push_back(node);
    return node;
  }

  PaType* real = nullptr;
  TaIntrinsic intrinsics;
  TGoTargetControl control{&intrinsics};

private:
  const SsIntegralType u32_{32, false};
  const SsIntegralType nearPointer_{16, false};
  std::vector<GoCvm*> made_;
};

// Objects of one memory share a key when the generic key is shared; objects of different
// memories, or a static and an external object, never do.
TEST_F(OptimizerControl, ClusterKeysKeepMemoriesApart) {
  PaType* near = sint->WithMemoryAttribute(kNearData);
  PaType* far = sint->WithMemoryAttribute(kFarData);
  auto key = [](int32_t generic, PaSymbol* variable) { return TGoTargetControl::MemoryClusterKey(generic, variable); };
  for (int32_t generic : {-3, -1, 0, 4}) {
    const int32_t first = key(generic, Variable(near));
    EXPECT_EQ(key(generic, Variable(near)), first);
    EXPECT_NE(key(generic, Variable(far)), first);
    EXPECT_NE(key(generic, Variable(near, 3)), first);
    EXPECT_NE(key(generic + 1, Variable(near)), first);
  }
  // Every memory and storage of one generic key has a key of its own.
  std::set<int32_t> keys;
  for (uint8_t memory = 1; memory <= 8; ++memory)
    for (uint8_t storage : {1, 3}) keys.insert(key(0, Variable(sint->WithMemoryAttribute(memory), storage)));
  EXPECT_EQ(keys.size(), 16u);
}

TEST_F(OptimizerControl, TheRoutineControlKnowsTheIntrinsicsAndTheConstantMemory) {
  std::unique_ptr<GoTargetControlAdvanced> advanced(control.CreateAdvanced(nullptr, 1, 0, false));
  auto* stm8 = dynamic_cast<TGoTargetControlAdvanced*>(advanced.get());
  ASSERT_NE(stm8, nullptr);
  EXPECT_EQ(&stm8->Inner(), &control);
  EXPECT_EQ(stm8->MemoryForConstants(), 5);
  EXPECT_TRUE(stm8->Query15());
  EXPECT_TRUE(stm8->IntrinsicFlagQuery(8, 0));
  EXPECT_FALSE(stm8->IntrinsicFlagQuery(9, 0));
  EXPECT_FALSE(stm8->IntrinsicFlagQuery(8, -1));
  std::unique_ptr<GoCseController> cse(stm8->CreateCseController(nullptr, nullptr));
  EXPECT_NE(dynamic_cast<TGoCseController*>(cse.get()), nullptr);
  EXPECT_EQ(&cse->Advanced(), stm8);
}

// A bit-field write: "&=", "|=" or a store of one byte at a constant or static address of one
// or two bytes, which BRES, BSET and BCCM name; never into EEPROM, which only a routine writes.
TEST_F(OptimizerControl, BitFieldWritesOfOneByteAtAnAddressTheInstructionNames) {
  TGoTargetControlAdvanced advanced(control, nullptr, 1, 0, false, &intrinsics);
  auto write = [&](int32_t kind, PaType* type, GoExprCvm* address) {
    return Kept(maker.MakeBinaryTyped(kind, type, address, constant(4, type)));
  };
  auto at = [&](PaType* type, int64_t address) { return maker.MakeConst(address, type); };
  PaType* nearPointer = uchar->WithMemoryAttribute(kNearData)->PointerToAsIs();
  struct Case {
    const char* what;
    GoExprCvm* node;
    bool wanted;
  } cases[] = {
      {"byte &= at a static address", write(go_and_assign, uchar, StaticAddress(uchar)), true},
      {"byte |= at a constant address", write(go_or_assign, uchar, at(nearPointer, 0x5000)), true},
      {"byte stored at a static address", write(go_store, uchar, StaticAddress(uchar)), true},
      {"byte ^= at a static address", write(go_xor_assign, uchar, StaticAddress(uchar)), false},
      {"int &= at a static address", write(go_and_assign, sint, StaticAddress(sint)), false},
      {"byte &= through a pointer", write(go_and_assign, uchar, LoadOfStatic(uchar->PointerToAsIs())), false},
      {"byte &= at a constant address of four bytes", write(go_and_assign, uchar, at(slong, 0x15000)), false},
      {"byte stored at an EEPROM address",
       write(go_store, uchar, maker.MakeSymbolAddr(Variable(uchar), uchar->WithMemoryAttribute(kEepromData)->PointerToAsIs(), 0)),
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(advanced.AllowsUpdateAccess(TGoTargetControlAdvanced::kByteOperation, GoCvmAdapter(c.node)), c.wanted)
        << c.what;
  }
}

TEST_F(OptimizerControl, AnExpressionThatCallsIsNeverACandidate) {
  TGoTargetControlAdvanced advanced(control, nullptr, 1, 0, false, &intrinsics);
  TGoCseController cse(nullptr, nullptr, advanced);
  GoExprCvm* call = maker.MakeFCallPlain(nullptr, sint, StaticAddress(sint), nullptr, nullptr);
  GoExprCvm* castCall = maker.MakeBinaryTyped(go_convert, slong, call, nullptr);
  GoExprCvm* sum = Kept(maker.MakeBinaryTyped(go_add, slong, constant(1, slong), castCall));
  GoExprCvm* nested = Kept(maker.MakeBinaryTyped(
      go_mul, slong, maker.MakeBinaryTyped(go_convert, slong, maker.MakeBinaryTyped(go_add, slong, Bits(slong, 2),
                                                                                    maker.MakeFCallPlain(nullptr, slong, StaticAddress(sint), nullptr, nullptr)),
                                           nullptr),
      constant(3, slong)));
  EXPECT_TRUE(TGoCseController::ContainsCall(GoCvmAdapter(sum)));
  EXPECT_TRUE(cse.IsNotWorthy(GoCvmAdapter(sum)));
  EXPECT_TRUE(cse.IsNotWorthy(GoCvmAdapter(nested)));
  EXPECT_FALSE(TGoCseController::ContainsCall(GoCvmAdapter(Kept(constant(1, slong)))));
}

// Positive and negative float zero compared for equality stay out of the CSE; another float
// constant takes the generic answer (a constant is not worth a temporary).
TEST_F(OptimizerControl, AFloatComparedWithZeroForEquality) {
  TGoTargetControlAdvanced advanced(control, nullptr, 1, 0, false, &intrinsics);
  TGoCseController cse(nullptr, nullptr, advanced);
  auto compare = [&](int32_t kind, uint64_t bits) {
    return Kept(maker.MakeCompareTyped(kind, sint, LoadOfStatic(real), Bits(real, bits)));
  };
  EXPECT_FALSE(cse.IsNotWorthy(GoCvmAdapter(compare(go_eq, 0))));
  EXPECT_FALSE(cse.IsNotWorthy(GoCvmAdapter(compare(go_ne, 0x80000000u))));
  EXPECT_TRUE(cse.IsNotWorthy(GoCvmAdapter(compare(go_eq, 0x3FC00000u))));  // 1.5
  EXPECT_TRUE(cse.IsNotWorthy(GoCvmAdapter(compare(go_lt, 0))));
}

// Loads of floats and longs from static addresses under arithmetic or a compare.
TEST_F(OptimizerControl, StaticFloatAndLongLoadsUnderArithmetic) {
  TGoTargetControlAdvanced advanced(control, nullptr, 1, 0, false, &intrinsics);
  TGoCseController cse(nullptr, nullptr, advanced);
  auto under = [&](int32_t parentKind, PaType* type) {
    GoExprCvm* inner = maker.MakeBinaryTyped(go_sub, type, Bits(type, 1), LoadOfStatic(type));
    Kept(maker.MakeBinaryTyped(parentKind, type, inner, Bits(type, 2)));
    return GoCvmAdapter(inner);
  };
  EXPECT_TRUE(cse.IsNotWorthy(under(go_div, real)));
  EXPECT_TRUE(cse.IsNotWorthy(under(go_add, slong)));
  EXPECT_TRUE(cse.IsNotWorthy(under(go_xor, slong)));
}

TEST_F(OptimizerControl, SmallConstantsOfOneValueAreTheSame) {
  TGoTargetControlAdvanced advanced(control, nullptr, 1, 0, false, &intrinsics);
  TGoCseController cse(nullptr, nullptr, advanced);
  auto same = [&](GoExprCvm* a, GoExprCvm* b) { return cse.ConstantsEquivalent(GoCvmAdapter(Kept(a)), GoCvmAdapter(Kept(b))); };
  EXPECT_TRUE(same(constant(5, sint), constant(5, sint)));
  EXPECT_FALSE(same(constant(5, sint), constant(6, sint)));
  EXPECT_TRUE(same(constant(-1, slong), constant(-1, slong)));
  EXPECT_FALSE(same(constant(5, sint), LoadOfStatic(sint)));
  // A type of eight bytes.
  target_types.long_long_type = {8, 1};
  PaType* wide = integer(ik_long_long);
  ASSERT_EQ(wide->Size(), 8u);
  EXPECT_FALSE(same(Bits(wide, 5), Bits(wide, 5)));
}

}  // namespace
