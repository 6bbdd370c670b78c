// Locations and access records: numbering, placement defaults, merging, live ranges, real
// uses, and the sharing and copying of access records made from location sets.
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/TreeFixture.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <gtest/gtest.h>

namespace {

// Covers locations, the access records that name them by number, and the symbolic places made from
// them. Run numbers come from a counter shared by the locations, so the test that moves it sets it
// back to 0 at its end. Access records are shared between holders and copied when one holder
// changes a record that another still uses. The last tests turn a location into a PaLocation and
// follow its masked address through SplitLocation and the memory mapper.
class CgLocationTest : public TreeFixture {};

TEST_F(CgLocationTest, RunNumbersStartAtZeroAndCopiesKeepThem) {
  // The counter is shared, and locations made earlier have moved it on, so it has to be set before
  // exact numbers can be expected.
  CgLocation::SetNextRunNumber(0);
  CgFunctionLocation first(nullptr);
  CgLabelLocation second(0);
  EXPECT_EQ(first.RunNumber(), 0u);
  EXPECT_EQ(second.RunNumber(), 1u);
  // A copy is the same location, so it takes over number 0 instead of drawing number 2.
  CgFunctionLocation copy(first);
  EXPECT_EQ(copy.RunNumber(), 0u);
  // UINT32_MAX - 1 is the last number given out. The next location would need UINT32_MAX and
  // stops, so the counter cannot wrap round and repeat numbers.
  CgLocation::SetNextRunNumber(UINT32_MAX - 1);
  CgFunctionLocation last(nullptr);
  EXPECT_EQ(last.RunNumber(), UINT32_MAX - 1);
  EXPECT_NE(Stop([&] { CgFunctionLocation wrapped(nullptr); }).find("Too many BeLocations created"),
            std::string::npos);
  // Without this the next location created in this process would stop as well.
  CgLocation::SetNextRunNumber(0);
}

TEST_F(CgLocationTest, AnUnallocatedLocationIsNowhere) {
  CgVariableLocation* location = Variable(byte);
  // The 42s show that a query answering false leaves its output alone; callers must test the
  // result before using the value.
  int32_t reg = 42, area = 42, offset = 42;
  EXPECT_FALSE(location->IsInRegister());
  EXPECT_FALSE(location->Register(reg));
  EXPECT_FALSE(location->RegisterClass(reg));
  EXPECT_FALSE(location->FramePointerOffset(offset));
  EXPECT_FALSE(location->WorkSegmentPlace(area, offset));
  EXPECT_EQ(reg, 42);
  EXPECT_EQ(offset, 42);
  EXPECT_FALSE(location->IsStatic());
  // A function is static without being allocated, but it has no size, and asking for one is an
  // illegal call.
  CgFunctionLocation function(nullptr);
  EXPECT_TRUE(function.IsStatic());
  EXPECT_NE(Stop([&] { function.Size(); }).find("BeLocation::Size"), std::string::npos);
  CgLabelLocation label(0);
  EXPECT_TRUE(label.IsLabel());
  EXPECT_NE(Stop([&] { label.Alignment(); }).find("Illegal call"), std::string::npos);
}

TEST_F(CgLocationTest, AFunctionIsAStaticSymbolLocationWithoutFlag) {
  routine_entry* record = alloc_routine();
  record->type = routine_type();
  CgFunctionLocation function(FunctionSymbolFor(record));
  EXPECT_FALSE(function.LocationFlag());
  const PaLocation location = function.MakePaLocation();
  EXPECT_TRUE(location.IsStatic());
  EXPECT_EQ(location.ByteB(), 0);
  // The place is made anew by each call, yet both results compare equal, so it can serve as a key.
  EXPECT_EQ(location, function.MakePaLocation());
  // Without a symbol there is nothing to name, and the result is the default place.
  EXPECT_EQ(CgFunctionLocation(nullptr).MakePaLocation(), PaLocation::MakeDefault());
}

// A variable of static storage is one labelled place whichever function's table holds it; an
// automatic one is a place of its own function, without a label.
TEST_F(CgLocationTest, AWritableGlobalIsAStaticPlaceAnAutomaticIsNot) {
  // Makes a byte variable of the given storage kind: 1 serves for the static one below, 2 for the
  // automatic one.
  auto symbol = [&](uint8_t storageKind) {
    variable_entry* record = alloc_variable(storageKind);
    record->type = byte->FrontEndType();
    return VariableSymbolFor(record);
  };
  PaSymbol* global = symbol(1);
  const PaLocation first = maker.MakeLocation(byte, false, global, 0, false, 0, nullptr)->MakePaLocation();
  // A second table and maker play the part of another function. The same symbol must lead to an
  // equal place through either maker.
  CgVariableTab other(0, true, false, 1);
  CgCvmMaker otherMaker(nullptr, other, near_memory);
  EXPECT_TRUE(first.IsStatic());
  EXPECT_EQ(otherMaker.MakeLocation(byte, false, global, 0, false, 0, nullptr)->MakePaLocation(), first);
  EXPECT_FALSE(maker.MakeLocation(byte, true, symbol(2), 0, false, 0, nullptr)->MakePaLocation().IsStatic());
}

// The graph outlives the function's trees: the label node that places a label location's
// label owns it from then on, and a label never placed goes with its location.
TEST_F(CgLocationTest, ALabelNodeTakesOverTheLocationsLabel) {
  auto location = std::make_unique<CgLabelLocation>(1);
  EbkLabel* label = nullptr;
  ASSERT_TRUE(location->Label(label));
  auto node = std::make_unique<EbkLabelNode>(label);
  EXPECT_EQ(location->TheLabel(), label);
  EXPECT_EQ(location->LabelKind(), 1u);
  // The location goes first on purpose. If it still owned the label, the reads through the node
  // below would touch freed memory.
  location.reset();
  EXPECT_EQ(node->Label(), label);
  EXPECT_EQ(label->Value(), 1u);
  EXPECT_EQ(label->Node(), node.get());
  node.reset();
  CgLabelLocation unplaced(0);
  EXPECT_EQ(unplaced.TheLabel()->Node(), nullptr);
}

TEST_F(CgLocationTest, NumbersAreAssignedOnce) {
  CgVariableLocation* location = Variable(byte);
  EXPECT_EQ(location->Number(), 0);
  // These numbers come from the function's table in order of creation and are separate from the
  // run numbers.
  EXPECT_EQ(Variable(byte)->Number(), 1);
  // The location already holds 0, so zero counts as an assigned number and not as a free one.
  const std::string report = Stop([&] { location->AssignNumber(5); });
  EXPECT_NE(report.find("CgVariableLocation - AssignNumber"), std::string::npos) << report;
  EXPECT_NE(report.find("Cannot reassign numbers"), std::string::npos) << report;
}

TEST_F(CgLocationTest, MergingReachesTheFinalRepresentative) {
  CgVariableLocation* a = Variable(byte);
  CgVariableLocation* b = Variable(byte);
  CgVariableLocation* c = Variable(byte);
  EXPECT_EQ(a->Representative(), nullptr);
  b->MergeInto(c);
  // b already stands for c when a is merged into it, so a's representative has to be followed
  // along the chain a, b, c to its end.
  a->MergeInto(b);
  EXPECT_EQ(a->Representative(), c);
  EXPECT_EQ(b->Representative(), c);

  a->ExtendLiveRange(5);
  // Points may arrive in any order: 5 and then 2 widen the range to 2 through 5. It is kept at c,
  // so merged locations share one range.
  a->ExtendLiveRange(2);
  EXPECT_EQ(a->LiveStart(), 2u);  // the representative's range
  EXPECT_EQ(a->LiveEnd(), 5u);
  EXPECT_EQ(c->LiveStart(), 2u);
  EXPECT_EQ(c->LiveEnd(), 5u);
  CgVariableLocation* alone = Variable(byte);
  // A start above the end is the empty range. A first point such as 5 then lowers the start and
  // raises the end to 5.
  EXPECT_EQ(alone->LiveStart(), UINT32_MAX);
  EXPECT_EQ(alone->LiveEnd(), 0u);
}

TEST_F(CgLocationTest, AnAutomaticInitialisationIsNoRealUse) {
  CgVariableLocation* location = Variable(byte);
  std::unique_ptr<CgQuitExprCvm> init(
      maker.MakeQuitExpr(byte, maker.MakeInitAuto(byte, AddressOf(location), nullptr, CgAccessRef())));
  // The initialisation is included in the count, but HasRealUse looks past it, so the two must not
  // be used in place of each other.
  EXPECT_EQ(location->RealUseCount(), 1u);
  EXPECT_FALSE(location->HasRealUse());
  std::unique_ptr<CgQuitExprCvm> read(maker.MakeQuitExpr(byte, LoadOf(location)));
  EXPECT_EQ(location->RealUseCount(), 2u);
  EXPECT_TRUE(location->HasRealUse());
  read->MakeEmpty();  // an emptied root uses nothing
  EXPECT_FALSE(location->HasRealUse());
  // OtherUser is given one of the two address nodes and returns the other, even though that one
  // now sits under an emptied root.
  EXPECT_EQ(location->OtherUser(init->RawOp1()->RawOp1()), read->RawOp1()->RawOp1());
}

TEST_F(CgLocationTest, ReadLocationsComeOnlyFromOneLocationSets) {
  CgVariableLocation* a = Variable(byte);
  CgVariableLocation* b = Variable(byte);
  CgLocationSet* one = maker.MakeLocationSet(*a);
  EXPECT_TRUE(one->IsSingleton());
  one->Insert(*a);
  EXPECT_TRUE(one->IsSingleton());  // inserting the same location changes nothing
  EXPECT_EQ(CgAccessRef::Read(*one).ReadLocation(), a);
  one->Insert(*b);
  EXPECT_FALSE(one->IsSingleton());
  CgAccessRef both = CgAccessRef::Read(*one);
  // With two locations there is no single one to name, so null here means not exactly one. The set
  // itself still lists both.
  EXPECT_EQ(both.ReadLocation(), nullptr);
  EXPECT_EQ(both.ReadSet().Count(), 2u);
  EXPECT_EQ(CgAccessRef::Write(*maker.MakeLocationSet(*b)).WriteLocation(), b);

  // Begin and End hand out iterators that the caller has to free, hence the pointers.
  std::unique_ptr<BeLocationSet::ItorImpl> it(one->Begin()), end(one->End());
  EXPECT_EQ(it->Current(), a);
  it->Next();
  EXPECT_EQ(it->Current(), b);
  it->Next();
  EXPECT_TRUE(it->Equal(*end));
}

TEST_F(CgLocationTest, MarkingAnEndCopiesASharedRecord) {
  CgVariableLocation* a = Variable(byte);
  CgIndCvm* load = LoadOf(a);
  std::unique_ptr<CgQuitExprCvm> first(maker.MakeQuitExpr(byte, load));
  std::unique_ptr<CgCvm> copy(load->Clone());
  ASSERT_EQ(copy->Access().Record(), load->Access().Record());
  // The clone took a reference to the record instead of copying it, which makes two holders.
  EXPECT_EQ(load->Access().Record()->References(), 2);
  // Marking a shared record first gives this holder a copy of its own. Otherwise the end marked
  // for the clone would also show on the original load, whose record drops back to one reference.
  copy->Access().MarkEnding(uint32_t(a->Number()));
  EXPECT_TRUE(copy->Access().IsEnding(uint32_t(a->Number())));
  EXPECT_FALSE(load->Access().IsEnding(uint32_t(a->Number())));
  EXPECT_NE(copy->Access().Record(), load->Access().Record());
  EXPECT_EQ(load->Access().Record()->References(), 1);
  const CgAccessInfo* own = load->Access().Record();
  load->Access().MarkEnding(uint32_t(a->Number()));  // held once: changed in place
  EXPECT_EQ(load->Access().Record(), own);
}

TEST_F(CgLocationTest, EditsOfAccessRecords) {
  CgVariableLocation* a = Variable(byte);
  CgVariableLocation* b = Variable(byte);
  // A default reference holds no record at all; the first AddRead creates one.
  CgAccessRef none;
  none.AddRead(*a);
  ASSERT_TRUE(none);
  EXPECT_EQ(none.ReadSet().Count(), 1u);
  EXPECT_TRUE(none.ReadSet().Contains(uint32_t(a->Number())));

  CgAccessRef writes = CgAccessRef::SingleWrite(*a);
  // There is no read to remove, so the same record comes back and nothing is copied.
  EXPECT_EQ(writes.WithoutRead().Record(), writes.Record());
  CgAccessRef both = CgAccessRef::ReadWrite(*maker.MakeLocationSet(*a));
  // Here a read has to go, so a new record is made and the original keeps both sides. The single
  // written location is still known afterwards.
  CgAccessRef onlyWrites = both.WithoutRead();
  EXPECT_NE(onlyWrites.Record(), both.Record());
  EXPECT_TRUE(onlyWrites.ReadSet().Empty());
  EXPECT_EQ(onlyWrites.WriteLocation(), a);

  // Renaming reaches the read and the write set alike, and the single read location follows to b.
  both.RenameLocation(*a, *b);
  EXPECT_TRUE(both.ReadSet().Contains(uint32_t(b->Number())));
  EXPECT_FALSE(both.WriteSet().Contains(uint32_t(a->Number())));
  EXPECT_EQ(both.ReadLocation(), b);
  // The result reads b and writes nothing.
  CgAccessRef back = CgAccessRef::ReadBack(both);
  EXPECT_EQ(back.ReadLocation(), b);
  EXPECT_TRUE(back.WriteSet().Empty());
}

// A mask over an address leaves the object it points into known only when it keeps every bit
// of an address of the object's symbol (16 bits here); a place without a symbol has no width.
TEST_F(CgLocationTest, AMaskedAddressSplitsWhenTheMaskKeepsTheSymbolsAddressWhole) {
  variable_entry* record = alloc_variable(1);
  record->type = word->FrontEndType();
  CgVariableLocation* global = maker.MakeLocation(word, false, VariableSymbolFor(record), 0, false, 0, nullptr);
  const PaLocation symbol = global->MakePaLocation();
  // A constant's place has no symbol, so nothing says how many address bits a mask would have to
  // keep.
  const PaLocation constant = CgConstantPaLocation(word, 7, 0);
  const Ref address = Ref::MakeLocation(32, symbol);
  struct Case {
    const char* what;
    Ref value;
    bool splits;
    uint64_t offset;
  };
  // The symbol's address has 16 bits, so masks of 16 and 24 bits keep it whole and one of 8 bits
  // does not. Offsets add up across a mask that is wide enough: address + 3, masked, then + 2
  // splits into the symbol and 5. A narrow mask also blocks the split when an offset is added
  // above it.
  const Case cases[] = {
      {"16-bit mask", Node(Op::kAnd, 32, address, Ref::LowMask(16)), true, 0},
      {"wider mask", Node(Op::kAnd, 32, address, Ref::LowMask(24)), true, 0},
      {"narrower mask", Node(Op::kAnd, 32, address, Ref::LowMask(8)), false, 0},
      {"offsets below and above the mask",
       Node(Op::kAdd, 32, Node(Op::kAnd, 32, Node(Op::kAdd, 32, address, Constant(3)), Ref::LowMask(16)), Constant(2)),
       true, 5},
      {"a narrow mask below an offset", Node(Op::kAdd, 32, Node(Op::kAnd, 32, address, Ref::LowMask(8)), Constant(2)),
       false, 0},
      {"a place without a symbol", Node(Op::kAnd, 32, Ref::MakeLocation(32, constant), Ref::LowMask(16)), false, 0},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that a place left by an earlier split cannot pass for this one's
    // result.
    PaLocation location = PaLocation::MakeDefault();
    Ref offset;
    ASSERT_EQ(c.value.SplitLocation(location, offset), c.splits) << c.what << ": " << c.value.Text();
    if (!c.splits) continue;
    EXPECT_EQ(location, symbol) << c.what;
    EXPECT_TRUE(offset.IsConstantEqual(c.offset)) << c.what << ": " << offset.Text();
  }
}

// Memory cells are keyed by address, so the masked address of a symbol in a register and the
// symbol's own address must name the same bytes, or a store through the one stays unseen by a
// load through the other.
TEST_F(CgLocationTest, AMaskedAddressOfASymbolIsTheSymbolsOwnCell) {
  variable_entry* record = alloc_variable(1);
  record->type = word->FrontEndType();
  const PaLocation symbol = maker.MakeLocation(word, false, VariableSymbolFor(record), 0, false, 0, nullptr)->MakePaLocation();
  const Ref address = Ref::MakeLocation(32, symbol);
  EctMemoryRules rules;
  rules.AddSpace(0, 0, 16);
  EctMemoryMapper mapper(rules, 0);
  // Both accesses cover 2 bytes starting 1 past the symbol; they differ in the mask alone. Equal
  // byte lists mean that a store through one form is seen by a load through the other, and the
  // mapping must be exact, not a cautious guess.
  const EctMemoryMapper::Access masked = mapper.MapAccess(Node(Op::kAnd, 32, address, Ref::LowMask(16)) + Constant(1), 2);
  const EctMemoryMapper::Access plain = mapper.MapAccess(address + Constant(1), 2);
  EXPECT_EQ(masked.bytes, plain.bytes);
  EXPECT_FALSE(masked.imprecise);
}

}  // namespace
