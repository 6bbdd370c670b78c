// Block moves: every copy of a known size is a call of a block-copy routine of the library. The
// rules put the two pointers and the count where the routine takes them, keep the destination
// on the stack across the call and pop it as the node's value. The tree's first operand is the
// source pointer, its second the destination.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <initializer_list>
#include <vector>

namespace {

// Lowers a block copy in two passes driven by one table row per action. The allocation pass makes
// the registers the row lists, ties the pointers to them and then creates the result; the emit
// pass steps over the same registers in the same order to reach that result. PlacesOf supplies the
// fixed registers for the call, so a row and its routine have to agree. The destination is pushed
// before anything is moved and popped after the call, which makes it the node's value whatever the
// routine does to its registers.
enum class Routine { k1616, k1616Small, k1624, k2416, k2424, kEepromMany };
// Says which of the two pointers a made register is defined from, or which one a preference
// applies to.
enum class Feeds { kNone, kDestination, kSource };

// A register the routine takes or destroys, as the allocator is told of it.
struct MadeRegister {
  int32_t cls;
  Feeds feeds;
  // Weight of the tie to the feeding pointer; the rows leave it 0 where nothing feeds the
  // register.
  int64_t weight;
  // Handed to NewRegvar, so it acts while both pointers are still held; `activated` acts only
  // after they are released.
  bool activeWhenMade;
  bool activated;
};

struct MovePref {
  Feeds who;  // kNone: the result
  int32_t cls;
  int64_t weight;
};

// The length of `made` is a contract between the passes: emission skips exactly that many
// registers before it takes the result.
struct MoveForm {
  int32_t action;
  Routine routine;
  std::vector<MadeRegister> made;
  int32_t resultClass;
  std::vector<MovePref> prefs;
  // When set, the two pointers are declared to interfere before any made register is defined.
  bool interfere;
};

constexpr Feeds kDst = Feeds::kDestination, kSrc = Feeds::kSource, kNo = Feeds::kNone;

// A pointer is fed only into the register where PlacesOf has the routine take it. In row 331 the
// source feeds Y, the source register of k1616Small, while the destination feeds nothing and
// merely gets a preference; emission then moves it to X if needed. Changing a row's routine
// therefore means checking its feeds as well.
const MoveForm& FormOf(int32_t action) {
  static const MoveForm forms[] = {
      {330,
       Routine::k1616Small,
       {{TaClass::kA, kNo, 0, false, false}, {TaClass::kX, kNo, 0, false, true}, {TaClass::kY, kNo, 0, false, true}},
       0,
       {{kDst, 4, 3}, {kNo, 4, 2}},
       true},
      {331,
       Routine::k1616Small,
       {{TaClass::kA, kNo, 0, false, false}, {TaClass::kX, kNo, 0, false, true}, {TaClass::kY, kSrc, 2, false, true}},
       0,
       {{kDst, 4, 3}, {kNo, 4, 2}},
       true},
      {332,
       Routine::k1624,
       {{TaClass::kX, kNo, 0, false, true},
        {TaClass::kY, kNo, 0, false, false},
        {TaClass::kE0, kSrc, 6, false, false},
        {TaClass::kW2, kNo, 0, false, false}},
       0,
       {{kDst, 4, 3}, {kNo, 4, 2}},
       true},
      {333,
       Routine::k1616Small,
       {{TaClass::kA, kNo, 0, false, false}, {TaClass::kX, kDst, 2, false, true}, {TaClass::kY, kNo, 0, false, true}},
       1,
       {{kSrc, 4, 2}},
       true},
      // The word-count copy also leaves the source in ?w0.
      {334,
       Routine::k1616,
       {{TaClass::kX, kDst, 1, false, true}, {TaClass::kY, kSrc, 2, false, true}, {TaClass::kW0, kNo, 0, false, false}},
       9,
       {{kNo, 7, 1}},
       true},
      {335,
       Routine::k1616Small,
       {{TaClass::kA, kNo, 0, true, false}, {TaClass::kX, kDst, 1, false, true}, {TaClass::kY, kSrc, 2, false, true}},
       9,
       {{kNo, 7, 1}},
       true},
      {336,
       Routine::k1624,
       {{TaClass::kX, kDst, 1, false, true},
        {TaClass::kY, kNo, 0, false, false},
        {TaClass::kE0, kSrc, 6, false, false},
        {TaClass::kW2, kNo, 0, false, false}},
       9,
       {},
       true},
      {337,
       Routine::kEepromMany,
       {{TaClass::kA, kNo, 0, false, false},
        {TaClass::kX, kDst, 1, false, true},
        {TaClass::kY, kNo, 0, false, true},
        {TaClass::kE0, kNo, 0, false, true},
        {TaClass::kB0, kNo, 0, false, false},
        {TaClass::kL1, kNo, 0, false, false}},
       9,
       {},
       false},
      {338,
       Routine::kEepromMany,
       {{TaClass::kA, kNo, 0, false, false},
        {TaClass::kX, kDst, 1, false, true},
        {TaClass::kY, kNo, 0, false, true},
        {TaClass::kE0, kSrc, 6, false, true},
        {TaClass::kB0, kNo, 0, false, false},
        {TaClass::kL1, kNo, 0, false, false}},
       9,
       {},
       false},
      {339,
       Routine::k2416,
       {{TaClass::kX, kNo, 0, false, true},
        {TaClass::kY, kNo, 0, false, false},
        {TaClass::kE0, kDst, 6, false, false},
        {TaClass::kW2, kNo, 0, false, false}},
       2,
       {{kSrc, 4, 2}},
       true},
      {340,
       Routine::k2416,
       {{TaClass::kX, kSrc, 1, false, true},
        {TaClass::kY, kNo, 0, false, false},
        {TaClass::kE0, kDst, 6, false, false},
        {TaClass::kW2, kNo, 0, false, false}},
       2,
       {},
       true},
      {341,
       Routine::k2424,
       {{TaClass::kX, kNo, 0, true, true}, {TaClass::kE0, kDst, 6, false, false}, {TaClass::kE1, kSrc, 6, false, false}},
       2,
       {},
       true},
  };
  for (const MoveForm& form : forms)
    if (form.action == action) return form;
  FatalGeneralError("Stm8BlockMove: no such action");
}

// Where each routine takes the destination, the source and the count (kNone: pushed).
struct Places {
  const TaLibfun::Base& routine;
  uint32_t destination, source, count;
};

// Only k1616 takes its count from the stack. k1616Small takes it as a byte in A, so its rules may
// match only sizes that fit 8 bits; the remaining routines take a 16-bit count in X or Y.
Places PlacesOf(Routine routine) {
  switch (routine) {
    case Routine::k1616: return {TaLibfun::Move1616(), TaReg::kX, TaReg::kY, TaReg::kNone};
    case Routine::k1616Small: return {TaLibfun::Move1616Small(), TaReg::kX, TaReg::kY, TaReg::kA};
    case Routine::k1624: return {TaLibfun::Move1624(), TaReg::kX, TaReg::kE0, TaReg::kY};
    case Routine::k2416: return {TaLibfun::Move2416(), TaReg::kE0, TaReg::kX, TaReg::kY};
    case Routine::k2424: return {TaLibfun::Move2424(), TaReg::kE0, TaReg::kE0 + 1, TaReg::kX};
    case Routine::kEepromMany: return {TaLibfun::EepromWriteMany(), TaReg::kX, TaReg::kE0, TaReg::kY};
  }
  FatalGeneralError("Stm8BlockMove: no such routine");
}

// Null for kNone, which Defines is given for a register that starts without a source.
C01::reg_node* Fed(Feeds feeds, C01::reg_node* destination, C01::reg_node* source) {
  return feeds == Feeds::kDestination ? destination : feeds == Feeds::kSource ? source : nullptr;
}

void AllocateBlockMove(void* input, void* output, int32_t action) {
  const MoveForm& form = FormOf(action);
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* source = TaChildNode(input, false);
  C01::reg_node* destination = TaChildNode(input, true);
  std::vector<C01::reg_node*> nodes;
  // Creation order matters, since the emit pass asks for these registers again by position.
  for (const MadeRegister& made : form.made) nodes.push_back(regal.NewRegvar(made.cls, made.activeWhenMade));
  if (form.interfere) regal.Interferes(destination, source);
  for (size_t i = 0; i < nodes.size(); ++i)
    regal.Defines(nodes[i], Fed(form.made[i].feeds, destination, source), form.made[i].weight);
  // Preferences for the result are passed over here because it does not exist yet; the second loop
  // below handles them.
  for (const MovePref& pref : form.prefs)
    if (pref.who != Feeds::kNone) regal.AddPref(Fed(pref.who, destination, source), pref.cls, pref.weight);
  // The pointers end where the routine's registers take them, so that they may share them.
  regal.Release(destination);
  regal.Release(source);
  for (size_t i = 0; i < nodes.size(); ++i)
    if (form.made[i].activated) regal.Activate(nodes[i]);
  // Releasing starts only once every activation is done, so the routine's registers overlap and
  // cannot share one another's place.
  for (C01::reg_node* node : nodes) regal.Release(node);
  // The result starts after the call: made while the routine's registers still lived, it
  // would need a register beside all of them (X or Y beside X and Y).
  C01::reg_node* result = regal.NewRegvar(form.resultClass, false);
  regal.Defines(result, nullptr, 0);
  for (const MovePref& pref : form.prefs)
    if (pref.who == Feeds::kNone) regal.AddPref(result, pref.cls, pref.weight);
  TaRecord(output)->value = result;
}

// One volatile side, read or written, is enough to make the whole call volatile.
bool IsVolatileMove(const BeCvm& node) {
  BeCvmAttributes primary, secondary;
  node.PrimaryAttributes(primary, true);
  node.SecondaryAttributes(secondary, true);
  return primary.isVolatile != 0 || secondary.isVolatile != 0;
}

void EmitBlockMove(void* input, void* output, int32_t action) {
  const MoveForm& form = FormOf(action);
  const Places places = PlacesOf(form.routine);
  TaRuleRegal& regal = TaRuleRegal::Current();
  // The registers returned here are dropped, as the code below names the fixed ones through
  // PlacesOf. The calls still have to be made: row 334 lists three registers, so its result is the
  // fourth.
  for (size_t i = 0; i < form.made.size(); ++i) regal.GetNextReg();
  TaOp* result = TaOp::FromRegisterObject(regal.GetNextReg());
  if (!result) FatalGeneralError("Stm8EmitBlockMove: a result without a register");
  const TaOp& source = TaChildOperand(input, false, "Stm8EmitBlockMove");
  const TaOp& destination = TaChildOperand(input, true, "Stm8EmitBlockMove");
  const BeCvm& node = TaTreeNode(input);
  const auto size = int64_t(node.Size());

  // This has to come before PlaceOperands, which may overwrite the register the destination
  // arrives in.
  TaAction::Push(destination, true);
  // The count is loaded only after this, because its register may still hold a pointer: k2424
  // counts in X, and k1624 in Y. PlaceOperands sorts out the case where the pointers sit in each
  // other's targets.
  TaAction::PlaceOperands(TaOp::FromRegisterIndex(places.destination), destination,
                          TaOp::FromRegisterIndex(places.source), source);
  // A copy of 20 bytes through k1616Small loads 20 into A, through k1624 loads it into Y as a
  // word, and through k1616 pushes it as a word on top of the saved destination.
  if (places.count == TaReg::kNone)
    TaAction::Push(TaOp::MakeImm(16, size), true);
  else if (places.count == TaReg::kA)
    TaInstrFactory::LD(TaOp::FromRegisterIndex(TaReg::kA), TaOp::MakeImm(8, size));
  else
    TaInstrFactory::LDW(TaOp::FromRegisterIndex(places.count), TaOp::MakeImm(16, size));
  TaGen::LibCall(places.routine, IsVolatileMove(node), true);
  // The count lies above the destination and must come off first. Its value is discarded, as the
  // next pop overwrites the same register; this relies on the result being 16 bits wide, like the
  // pushed count.
  if (places.count == TaReg::kNone) TaAction::Pop(*result, true);  // the count; the result is X or Y
  // The result has to be as wide as the destination pushed at the start, or the stack would be
  // left unbalanced; the row's resultClass settles that width.
  TaAction::Pop(*result, true);
  TaRecord(output)->value = result;
}

}  // namespace

// Defines one allocate and emit pair per action number. A number without a row in FormOf still
// compiles and stops only when its routine runs, so a new action needs both.
#define TA_BLOCK_MOVE(action)                                                                                 \
  void Stm8AllocateBlockMove##action(void* input, void* output) { AllocateBlockMove(input, output, action); } \
  void Stm8EmitBlockMove##action(void* input, void* output) { EmitBlockMove(input, output, action); }
TA_BLOCK_MOVES
#undef TA_BLOCK_MOVE
