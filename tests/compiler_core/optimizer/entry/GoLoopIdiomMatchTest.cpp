// A recognised loop against the routines a target registered: which descriptor wins, how the
// loop's value, count and pointer types are widened or re-signed to the routine's, and when
// pointer operands are exchanged to meet the routine's memories.
#include "compiler_core/optimizer/entry/GoLoopIdiomDescriptor.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/optimizer/entry/EntryFixture.h"

#include <optional>

namespace {

// Describes loops as candidates and checks which registered routine they are matched to. Most
// tests register descriptors through an accessor on the shared target and then ask the target for
// a match; the type table and the wide limit call a descriptor directly. Type codes, memory
// numbers and the pointer conversion rule installed by the fixture decide together whether a
// descriptor accepts. An accepted match carries the types to use and flags for exchanged operands,
// so registration has to come before matching.
constexpr uint8_t far_memory = 6;
// Descriptors name their value and count types by these codes, so a code must stand for the same
// type in the type map.
enum : uint16_t { schar_code = 1, uchar_code = 2, int_code = 3, uint_code = 4, long_code = 5, float_code = 8 };

// Pointers convert only within their own memory, so the memories a routine asks for matter.
class SameMemoryTarget : public CountingTargetControl {
public:
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage*) override {
    // Only the memory of the pointed-to types counts, not the element type: near int to near char
    // converts, near int to far int does not.
    return from->PointedToType()->MemoryAttribute() == to->PointedToType()->MemoryAttribute();
  }
};

class GoLoopIdiomMatchTest : public EntryFixture {
protected:
  // The body runs once all members are built, so it can pass on sameMemory_, i8_ and float_
  // although they are declared further down.
  GoLoopIdiomMatchTest() {
    PaTargetStuff::Install(sameMemory_);
    PaTypeToOther& map = PaTypeToOther::Instance();
    map.RegisterInteger(schar, schar_code, &i8_);
    map.RegisterFloat(single, float_code, &float_);
    PaIntegerType::Register(schar->AsInteger(), uchar->AsInteger());
    PaIntegerType::Register(sint->AsInteger(), uint->AsInteger());
    // Long is given no unsigned partner, unlike char and int above; no case below re-signs it.
    PaIntegerType::Register(slong->AsInteger(), nullptr);
  }

  // The attribute sits on the element type rather than on the pointer, which is where
  // PointerConvertible looks for it.
  PaType* Near(PaType* type) { return type->WithMemoryAttribute(near_memory)->PointerToAsIs(); }
  PaType* Far(PaType* type) { return type->WithMemoryAttribute(far_memory)->PointerToAsIs(); }

  // A loop over int elements counted in unsigned int, one near pointer operand.
  GoLoopIdiomCandidate Candidate(int32_t kind) {
    GoLoopIdiomCandidate candidate;
    candidate.kind = kind;
    candidate.firstValueType = sint;
    candidate.secondValueType = sint;
    candidate.countType = uint;
    candidate.pointerTypes[0] = Near(sint);
    return candidate;
  }

  // Asks the target, so the descriptors registered so far compete; a refusal becomes an empty
  // optional and the unfilled match is dropped.
  std::optional<GoLoopIdiomMatch> Matched(const GoLoopIdiomCandidate& candidate) {
    GoLoopIdiomMatch match;
    if (!target().MatchLoopIdiom(candidate, match)) return std::nullopt;
    return match;
  }

  // Writes into the same target that Matched() asks, which is how a registration in a test body
  // takes effect.
  GoSetupAccessorConcrete accessor{target(), nullptr, nullptr};
  PaType* schar = integer(ik_signed_char);
  PaType* single = of(cached_float_type(fk_float));

private:
  SameMemoryTarget sameMemory_;
  const SsIntegralType i8_{8, true};
  const SsFloatType float_{32, 8, true, SsFloatType::kToNearest};
};

TEST_F(GoLoopIdiomMatchTest, TheFirstAcceptingDescriptorOfTheCandidatesKindWins) {
  accessor.AddLoopIdiom(9, 100, int_code, int_code, uint_code, near_memory);
  EXPECT_FALSE(Matched(Candidate(5)));  // nothing registered for fills
  accessor.AddLoopIdiom(5, 200, long_code, long_code, uint_code, near_memory);  // refuses int values
  accessor.AddLoopIdiom(5, 201, int_code, int_code, uint_code, near_memory);
  // Same types and memory as 201, so the order of registration alone decides between them.
  accessor.AddLoopIdiom(5, 202, int_code, int_code, uint_code, near_memory);
  std::optional<GoLoopIdiomMatch> match = Matched(Candidate(5));
  ASSERT_TRUE(match);
  EXPECT_EQ(match->routine, 201);
  EXPECT_FALSE(match->swapped12 || match->swapped23 || match->isKind7 || match->isKind8);
  EXPECT_EQ(match->pointerTypes[0], Near(sint));
  // The loop has one pointer operand, and the unused slots of the match stay null.
  EXPECT_EQ(match->pointerTypes[1], nullptr);
}

TEST_F(GoLoopIdiomMatchTest, MaxValueLimitsAConstantTripCount) {
  accessor.AddLoopIdiom(5, 1, int_code, int_code, uint_code, near_memory).SetMaxValue(10);
  GoLoopIdiomCandidate candidate = Candidate(5);
  // With a limit of 10 the trip count must be known, so a candidate without one is refused.
  EXPECT_FALSE(Matched(candidate)) << "a count that is not constant";
  const SsAbstractType& longScalar = *slong->SsType();
  // The limit is inclusive: 10 passes and 11 does not.
  for (auto [count, accepted] : {std::pair{10, true}, {11, false}, {3, true}}) {
    SsValue trips = SsValue::FromInt(longScalar, count);
    // The candidate holds a pointer to a value that lives for one pass of the loop, so it is set
    // again before each match.
    candidate.tripCount = &trips;
    EXPECT_EQ(bool(Matched(candidate)), accepted) << count;
  }
  // A limit the count type cannot hold cannot be exceeded: any count is accepted.
  GoLoopIdiomDescriptor wide(5, 2, int_code, int_code, uchar_code, near_memory);
  wide.SetMaxValue(300);
  GoLoopIdiomCandidate bytes = Candidate(5);
  bytes.countType = uchar;
  GoLoopIdiomMatch match;
  // An 8-bit unsigned count reaches 255 at most, below 300, so the match succeeds even without a
  // constant trip count.
  EXPECT_TRUE(wide.Match(bytes, match));
}

TEST_F(GoLoopIdiomMatchTest, TypesAreReSignedOrWidenedToTheRoutines) {
  struct Case {
    int32_t kind;
    uint16_t codes[3];
    PaType* values[2];
    PaType* count;
    const char* what;
    PaType* accepted[3];  // first, second, count; all null for no match
  };
  // A count may grow but not shrink: an unsigned char count fits a routine counting in unsigned
  // int, while the reverse would cut a count of 300 to 44. The kind decides what happens to the
  // second value: kind 0 and kind 3 accept int for a long routine, kind 5 re-signs it but does not
  // widen it.
  const Case cases[] = {
      {9, {uint_code, uint_code, uint_code}, {sint, sint}, uint, "both values re-signed", {uint, uint, uint}},
      {9, {uint_code, uchar_code, uint_code}, {sint, schar}, uint, "first wider than second", {uint, uchar, uint}},
      {9, {uchar_code, uchar_code, uint_code}, {schar, sint}, uint, "first narrower than second", {}},
      {0, {int_code, uint_code, uint_code}, {sint, uchar}, uint, "reduction sum widened", {sint, uint, uint}},
      {0, {int_code, long_code, uint_code}, {sint, sint}, uint, "reduction sum widened twice", {sint, slong, uint}},
      {3, {int_code, long_code, uint_code}, {sint, sint}, uint, "search in a wider type", {sint, slong, uint}},
      {3, {int_code, uint_code, uint_code}, {sint, sint}, uint, "search not re-signed", {}},
      {4, {int_code, long_code, uint_code}, {sint, single}, uint, "search over floats", {}},
      {5, {int_code, uint_code, uint_code}, {sint, sint}, uint, "fill value re-signed", {sint, uint, uint}},
      {5, {int_code, long_code, uint_code}, {sint, sint}, uint, "fill value never widened", {}},
      {5, {int_code, int_code, uint_code}, {sint, sint}, uchar, "count widened", {sint, sint, uint}},
      {5, {int_code, int_code, uchar_code}, {sint, sint}, uint, "count never narrowed", {}},
  };
  for (const Case& c : cases) {
    // Built on its own instead of being registered, so a descriptor from an earlier row cannot
    // answer for this one.
    GoLoopIdiomDescriptor descriptor(c.kind, 7, c.codes[0], c.codes[1], c.codes[2], near_memory);
    GoLoopIdiomCandidate candidate = Candidate(c.kind);
    candidate.firstValueType = c.values[0];
    candidate.secondValueType = c.values[1];
    candidate.countType = c.count;
    GoLoopIdiomMatch match;
    // Stops the test on a wrong answer, because the types compared below mean something only after
    // a match. An empty accepted list has a null first entry, which marks a row that must be
    // refused.
    ASSERT_EQ(descriptor.Match(candidate, match), c.accepted[0] != nullptr) << c.what;
    if (!c.accepted[0]) continue;
    EXPECT_EQ(match.firstValueType, c.accepted[0]) << c.what;
    EXPECT_EQ(match.secondValueType, c.accepted[1]) << c.what;
    EXPECT_EQ(match.countType, c.accepted[2]) << c.what;
  }
}

TEST_F(GoLoopIdiomMatchTest, OperandsAreExchangedOnlyWhereTheKindAllowsIt) {
  // The routine reads near memory through its first operand and far through its second.
  for (int32_t kind : {2, 14}) accessor.AddLoopIdiom(kind, kind, int_code, int_code, uint_code, near_memory, far_memory);
  accessor.AddLoopIdiom(13, 13, int_code, int_code, uint_code, near_memory, near_memory, far_memory);
  GoLoopIdiomCandidate dot = Candidate(2);
  dot.pointerTypes[0] = Far(sint);
  dot.pointerTypes[1] = Near(sint);
  std::optional<GoLoopIdiomMatch> match = Matched(dot);
  ASSERT_TRUE(match);
  EXPECT_TRUE(match->swapped12);
  // The match keeps the loop's own order, far then near; swapped12 is what tells the caller to
  // pass them the other way round.
  EXPECT_EQ(match->pointerTypes[0], Far(sint));
  EXPECT_EQ(match->pointerTypes[1], Near(sint));

  GoLoopIdiomCandidate difference = Candidate(14);
  difference.pointerTypes[0] = Far(sint);
  difference.pointerTypes[1] = Near(sint);
  // Same pointers as the dot product, but kind 14 may not exchange them: 5 - 3 is 2, while 3 - 5
  // is -2.
  EXPECT_FALSE(Matched(difference));

  GoLoopIdiomCandidate sum = Candidate(13);
  // The loop has near, far, near and the routine wants near, near, far, so exchanging operands 2
  // and 3 makes them fit.
  sum.pointerTypes[1] = Far(sint);
  sum.pointerTypes[2] = Near(sint);
  match = Matched(sum);
  ASSERT_TRUE(match);
  EXPECT_TRUE(match->swapped23 && !match->swapped12);
  sum.pointerTypes[0] = Far(sint);  // operand 1 is never exchanged with 3
  EXPECT_FALSE(Matched(sum));
}

TEST_F(GoLoopIdiomMatchTest, ExtraWordsAndTheFillKindsFlags) {
  accessor.AddLoopIdiom(9, 1, int_code, int_code, uint_code, near_memory).SetExtra(7);
  // The one-type form asks for no memory: the fills below walk an array in memory 0.
  accessor.AddLoopIdiom(7, 2, int_code, uint_code, 1);
  accessor.AddLoopIdiom(8, 3, int_code, uint_code, 0);
  GoLoopIdiomCandidate copy = Candidate(9);
  EXPECT_FALSE(Matched(copy)) << "a plain copy for a routine that wants a call's code";
  copy.hasExtra = true;
  // The extra word must be equal, not merely present: 8 is refused for a routine registered with
  // 7.
  copy.extra = 8;
  EXPECT_FALSE(Matched(copy));
  copy.extra = 7;
  EXPECT_TRUE(Matched(copy));
  GoLoopIdiomCandidate fill = Candidate(7);
  fill.pointerTypes[0] = sint->WithMemoryAttribute(0)->PointerToAsIs();
  fill.hasExtra = true;
  EXPECT_FALSE(Matched(fill)) << "an extra word where the routine wants none";
  fill.hasExtra = false;
  std::optional<GoLoopIdiomMatch> match = Matched(fill);
  ASSERT_TRUE(match);
  EXPECT_TRUE(match->isKind7 && !match->isKind8);
  // The last argument of the one-type registration comes back as the count multiplier.
  EXPECT_EQ(match->countMultiplier, 1);
  // Nothing but the kind changes, so the kind alone moves the fill from routine 2 to routine 3.
  fill.kind = 8;
  match = Matched(fill);
  ASSERT_TRUE(match);
  EXPECT_TRUE(match->isKind8 && !match->isKind7);
}

TEST_F(GoLoopIdiomMatchTest, OnlyTheReductionsAndSearchesAreSmall) {
  // Starts at -1 and includes kGoLoopIdiomKinds itself, so values at both outer ends are asked as
  // well.
  for (int32_t kind = -1; kind <= kGoLoopIdiomKinds; ++kind)
    EXPECT_EQ(GoLoopIdiomKindIsSmall(kind), kind >= 0 && kind <= 4) << kind;
}

}  // namespace
