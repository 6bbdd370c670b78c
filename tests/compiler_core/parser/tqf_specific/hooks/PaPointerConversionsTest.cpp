// Conversions between pointers into different memories: which pointers share a representation,
// the checks made before the target is asked (pointee kinds, packing, function type
// attributes), the target's verdicts and result types, its messages, and its Failures; and
// whether a value keeps its bits between an integer and a pointer type.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf_specific/hooks/PaPointerConversions.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the pointer conversion hooks against a scripted target and checks both their answers and
// whether the target was consulted. The fixture registers three memories and installs
// ConvertingTarget, whose verdict, message and result type each test sets before calling a hook.
// The target records what it was asked, so a test can tell an answer the hook reached alone from
// one that came from the target. That recorded state and the message variable carry over between
// calls within a test, so the order of the statements matters.
const SsIntegralType target_pointer(16, false);
constexpr uint8_t far_memory = near_memory + 1;
// A memory whose pointers look like near pointers.
constexpr uint8_t twin_memory = near_memory + 2;

// The two failures throw the same Failure and differ only in whether the error count rises first,
// which is what decides how the hook reacts.
enum class Verdict { Allow, Refuse, FailAfterError, FailSilently };

class ConvertingTarget final : public CountingTargetControl {
public:
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage* message) override {
    // Recorded before the verdict is applied, so the pair is there even when the answer is a
    // refusal or a throw.
    memories = {MemoryOf(from->PointedToType()), MemoryOf(to->PointedToType())};
    return Answer(message);
  }
  PaType* PointerConversionResult(PaType*, PaType* to, ConversionMessage* message) override {
    // A refusal is a null type here, not false. When allowed, the requested type comes back unless
    // the test has set a result of its own.
    return Answer(message) ? (result ? result : to) : nullptr;
  }
  bool QualifierConversionAllowed(PaType*, PaType*, ConversionMessage* message) override { return Answer(message); }
  uint32_t MemoryAttributeConversion(uint16_t from, uint16_t to) override {
    codes = {from, to};
    // Differs from the 0 and 1 that the hook answers by itself, so a 7 in a test can only have
    // come through this call.
    return 7;
  }

  Verdict verdict = Verdict::Allow;
  ConversionMessage said;
  PaType* result = nullptr;
  int asked = 0;
  std::pair<uint16_t, uint16_t> codes;
  // The memories of the pointees last asked about.
  std::pair<uint8_t, uint8_t> memories;

private:
  // 255 marks a pointee that names no memory, so a default filled in by the hook can be told from
  // a missing one.
  static uint8_t MemoryOf(PaType* pointee) { return pointee->HasMemoryAttribute() ? pointee->MemoryAttribute() : 255; }
  bool Answer(ConversionMessage* message) {
    ++asked;
    EXPECT_EQ(message->code, 0) << "the message is cleared before the target is asked";
    *message = said;
    // The message has been written by now whatever the verdict, so a refusal carries one too.
    switch (verdict) {
      case Verdict::Allow: return true;
      case Verdict::Refuse: return false;
      case Verdict::FailAfterError: ++front_end_error_count; throw Failure();
      case Verdict::FailSilently: throw Failure();
    }
    return false;
  }
};

class PointerConversions : public HookConsoleFixture {
protected:
  PointerConversions() {
    PaTypeToOther& map = PaTypeToOther::Instance();
    map.RegisterMemoryAttribute(near_memory, 10, &target_pointer, 2, 1, false, true, true);
    map.RegisterMemoryAttribute(far_memory, 11, &target_pointer, 3, 1, false, true, false);
    // Shares code 10 with the near memory, while the far memory has code 11 and 3-byte pointers.
    // Compatibility is judged by these codes, not by the memory numbers.
    map.RegisterMemoryAttribute(twin_memory, 10, &target_pointer, 2, 1, false, true, false);
    register_type_attribute(PaAttributeKind::Data, "__packed", 0);
    register_type_attribute(PaAttributeKind::Function, "__interrupt", 0);
    PaTargetStuff::Install(judge);
    near_pointer = pointer_to(in(near_memory));
    far_pointer = pointer_to(in(far_memory));
  }

  static type_entry* in(uint8_t memory, type_entry* type = cached_integer_type(ik_int)) {
    return qualified_type_of(type, with_memory_attribute({}, memory).qualifiers, 0);
  }
  static type_entry* pointer_to(type_entry* pointee) { return make_pointer_type(pointee, false, false); }

  ConvertingTarget judge;
  type_entry* near_pointer;
  type_entry* far_pointer;
  int32_t message = 0;
};

TEST_F(PointerConversions, PointersShareARepresentationWhenTheirTypeCodesAgree) {
  type_entry* plain = cached_integer_type(ik_int);
  struct Case {
    type_entry* a;
    type_entry* b;
    bool compatible;
  } cases[] = {
      {in(near_memory), in(near_memory), true},
      {in(near_memory), in(far_memory), false},
      {in(near_memory), in(twin_memory), true},  // another memory, the same pointers
      {plain, in(far_memory), true},             // no memory of its own meets any memory
      {cached_error_type(), in(far_memory), true},
  };
  // The streamed pointer difference is the index of the failing row.
  for (const Case& c : cases) {
    EXPECT_EQ(PaMemoryAttributesCompatible(c.a, c.b), c.compatible) << &c - cases;
  }
}

TEST_F(PointerConversions, ConversionsTheTargetNeverSees) {
  type_entry* aligned = structure_of(tk_struct, 2, 2, {cached_integer_type(ik_int)});
  type_entry* packed = of(structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)}))->WithPacked()->FrontEndType();
  type_entry* plain_routine = routine_type();
  type_entry* interrupt = of(routine_type())->WithInterrupt()->FrontEndType();
  type_entry* error_pointer = pointer_to(cached_error_type());
  struct Case {
    type_entry* source;
    type_entry* target;
    type_entry* answer;
  } cases[] = {
      {near_pointer, near_pointer, near_pointer},
      {near_pointer, error_pointer, error_pointer},
      {pointer_to(packed), pointer_to(aligned), nullptr},  // a packed object may sit at any address
      {near_pointer, pointer_to(plain_routine), nullptr},
      {pointer_to(plain_routine), near_pointer, nullptr},
      {pointer_to(interrupt), pointer_to(plain_routine), nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaPointerConversionType(c.source, c.target, false, &message), c.answer) << &c - cases;
    EXPECT_EQ(message, 0);
  }
  // A null answer alone could also be a refusal by the target; the count of 0 shows that all six
  // rows were settled before it was asked.
  EXPECT_EQ(judge.asked, 0);
  // Packing meets packing, and an unaligned target takes any object.
  EXPECT_NE(PaPointerConversionType(pointer_to(packed), pointer_to(in(near_memory)), false, &message), nullptr);
  // The count moves from 0 to 1, so this pair passed the early checks and reached the target.
  EXPECT_EQ(judge.asked, 1);
}

TEST_F(PointerConversions, TheTargetDecidesAndItsMessageBecomesAnIdentifier) {
  judge.verdict = Verdict::Refuse;
  EXPECT_EQ(PaPointerConversionType(far_pointer, near_pointer, false, &message), nullptr);
  judge.verdict = Verdict::Allow;
  EXPECT_EQ(PaPointerConversionType(near_pointer, far_pointer, false, &message), far_pointer);
  EXPECT_EQ(message, 0);
  // An explicit conversion takes the target's result type.
  judge.result = of(far_pointer);
  // The type asked for was the near pointer, so getting the far one back shows that the target's
  // result replaces it.
  EXPECT_EQ(PaPointerConversionType(far_pointer, near_pointer, true, &message), far_pointer);
  judge.said = {'P', 'a', 77};
  EXPECT_EQ(PaPointerConversionType(near_pointer, far_pointer, false, &message), far_pointer);
  // The two letters fill the top two bytes and the number the low 16 bits: 0x50, 0x61 and 77 give
  // 0x5061004D.
  EXPECT_EQ(message, int32_t('P') << 24 | int32_t('a') << 16 | 77);
  // A refusal's message is not passed on.
  message = 0;
  judge.verdict = Verdict::Refuse;
  // The target still writes its message with this refusal, so the 0 checked next shows that the
  // hook dropped it.
  EXPECT_FALSE(PaQualifierConversionAllowed(near_pointer, far_pointer, &message));
  EXPECT_EQ(message, 0);
  judge.verdict = Verdict::Allow;
  EXPECT_TRUE(PaQualifierConversionAllowed(near_pointer, far_pointer, &message));
  EXPECT_EQ(message, int32_t('P') << 24 | int32_t('a') << 16 | 77);
}

TEST_F(PointerConversions, ATargetFailureRefusesAfterTheTargetsOwnError) {
  judge.verdict = Verdict::FailAfterError;
  EXPECT_EQ(PaPointerConversionType(near_pointer, far_pointer, true, &message), nullptr);
  EXPECT_FALSE(PaQualifierConversionAllowed(near_pointer, far_pointer, &message));
  // The target has already counted an error for its Failure, so the hook refuses without a report
  // of its own.
  EXPECT_EQ(printed.str(), "");
  // Clears what the two failing calls above added, so that the next Failure comes with no error
  // counted.
  front_end_error_count = 0;
  judge.verdict = Verdict::FailSilently;
  StopReport([&] { PaPointerConversionType(near_pointer, far_pointer, false, &message); });
  EXPECT_NE(FoldedText(printed.str()).find("PaTargetControl inconsistency: Failure thrown, but no errors issued."),
            std::string::npos)
      << printed.str();
}

TEST_F(PointerConversions, TheTargetJudgesConversionsOfValuesByTypeCodes) {
  // Gives int the type code 3, which the target is expected to receive below. For the pointer it
  // receives 11, the code of the far memory.
  PaTypeToOther::Instance().RegisterInteger(integer(ik_int), 3, &target_pointer);
  EXPECT_EQ(PaMemoryAttributeConversion(cached_integer_type(ik_int), far_pointer), 7);
  EXPECT_EQ(judge.codes, std::make_pair(uint16_t(3), uint16_t(11)));
  // Arrays and classes are refused; the error type passes as it is, unasked.
  judge.codes = {};
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = cached_integer_type(ik_int);
  EXPECT_EQ(PaMemoryAttributeConversion(array, near_pointer), 0);
  EXPECT_EQ(PaMemoryAttributeConversion(near_pointer, structure_of(tk_struct, 2, 1, {})), 0);
  // The error type answers 1 where the array and the class gave 0. The codes were reset before
  // these three calls, so a pair of zeros afterwards means none of them reached the target.
  EXPECT_EQ(PaMemoryAttributeConversion(cached_error_type(), near_pointer), 1);
  EXPECT_EQ(judge.codes, std::make_pair(uint16_t(0), uint16_t(0)));
}

// A copy assignment's `this` is asked about as a pointer to its class in the memory of the
// qualifiers (the default data memory when they name none).
TEST_F(PointerConversions, PointersToAClassAcrossMemories) {
  // The first call below passes only const and no memory, so its source must be seen as near, not
  // as the 255 of a pointee without a memory.
  pa_default_data_memory = near_memory;
  type_entry* object = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  qualifier_set far = with_memory_attribute({}, far_memory);
  EXPECT_TRUE(PaClassPointerConverts(object, {tq_const, 0}, far));
  EXPECT_EQ(judge.memories, std::make_pair(uint8_t(near_memory), far_memory));
  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaClassPointerConverts(object, far, with_memory_attribute({}, near_memory)));
  EXPECT_EQ(judge.memories, std::make_pair(far_memory, uint8_t(near_memory)));
  int asked = judge.asked;
  // The verdict is still Refuse, so true cannot be the target's answer; the unchanged count
  // confirms that it was not asked.
  EXPECT_TRUE(PaClassPointerConverts(cached_error_type(), far, {}));
  EXPECT_EQ(judge.asked, asked);
}

}  // namespace
