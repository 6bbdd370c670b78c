// The register table and what follows from it: parts and parents, the code generator's
// numbers, and the costs of saving and moving registers.
#include "compiler_core/stm8/model/TaReg.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/model/TaReport.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <array>

namespace {

// Answers each question about a register by indexing one static table with the register's number.
// Info is the checked way into a row, while Parent and the two From functions scan the table
// themselves. Sets are broken down by AddParts, which follows high and low until it meets
// registers without parts. The move costs build on each other: TransferKind picks a route from the
// direct and exchange costs, TransferCost prices that route, and the two call each other for the
// half of the route that goes through A.
struct TaRegInfo {
  uint32_t width;
  std::string name;
  std::string libfunName;
  uint32_t high;
  uint32_t low;
  uint32_t kind;
  int32_t regal;
  int32_t cg;
};

constexpr uint32_t kVirtualBit = 1, kPartsBit = 2;

// The macro drops its number argument, so a row's position alone decides which register it
// describes: the rows must stand in the order of the enum in TaReg.
const std::array<TaRegInfo, TaReg::kCount>& Table() {
  static const std::array<TaRegInfo, TaReg::kCount> table = {{
#define TA_REGISTER(number, name, libfun, width, kind, high, low, regal, cg) \
  {width, name, libfun, high, low, kind, regal, cg},
#include "compiler_core/stm8/model/TaRegisterTable.def"
  }};
  return table;
}

// Name, LibfunName and SizeInBits stop the run here for a number of 48 or more; the other
// accessors test IsNone first and answer with an empty register, false or -1.
const TaRegInfo& Info(TaReg reg) {
  if (reg.IsNone()) FatalGeneralErrorF("TaReg: register %u is no register", reg.Number());
  return Table()[reg.Number()];
}

// A runtime-library call is 3 bytes in the small code model, 4 otherwise.
int32_t CallBytes() { return TaIsSmallCodeModel() ? 3 : 4; }

bool IsRegister(TaReg reg, uint32_t number) { return reg.Number() == number; }
bool IsXByte(TaReg reg) { return reg == TaReg::kXL || reg == TaReg::kXH; }
bool IsYByte(TaReg reg) { return reg == TaReg::kYL || reg == TaReg::kYH; }

// Pushes and pops cost the same.
int32_t StackCost(const char* where, TaReg reg, bool speed) {
  if (reg == TaReg::kA || reg == TaReg::kCC) return 1;
  if (reg == TaReg::kXL || reg == TaReg::kXH || reg == TaReg::kYL) return 3;
  if (reg == TaReg::kYH) return speed ? 3 : 5;
  if (reg == TaReg::kX) return speed ? 2 : 1;
  if (reg == TaReg::kY) return 2;
  // Must come before the general virtual case, which would price a byte as a library call when
  // size counts.
  if (reg.IsVirtual8()) return speed ? 1 : 3;
  // With speed the cost is one cycle per byte, so 4 for a 32-bit register; for size it is one
  // library call, 3 or 4 bytes whatever the width.
  if (reg.IsVirtual()) return speed ? int32_t(reg.SizeInBytes()) : CallBytes();
  TaInternalError(where, "Unexpected register %d", int(reg.Number()));
}

}  // namespace

std::string TaReg::Name() const { return Info(*this).name; }

const std::string& TaReg::LibfunName() const {
  const std::string& name = Info(*this).libfunName;
  if (name.empty()) FatalGeneralError("TaReg::LibfunName: Reg has no libfun name.");
  return name;
}

uint32_t TaReg::SizeInBits() const { return Info(*this).width; }
bool TaReg::IsVirtual() const { return !IsNone() && (Info(*this).kind & kVirtualBit); }
bool TaReg::HasParts() const { return !IsNone() && (Info(*this).kind & kPartsBit); }
TaReg TaReg::High() const { return IsNone() ? TaReg() : TaReg(Info(*this).high); }
TaReg TaReg::Low() const { return IsNone() ? TaReg() : TaReg(Info(*this).low); }
int32_t TaReg::RegalNumber() const { return IsNone() ? -1 : Info(*this).regal; }
int32_t TaReg::CgNumber() const { return IsNone() ? -1 : Info(*this).cg; }

// Rows without kPartsBit are passed over, so what their high and low columns hold cannot produce a
// false parent.
TaReg TaReg::Parent() const {
  if (IsNone()) return TaReg();
  for (uint32_t n = 0; n < kCount; ++n) {
    const TaRegInfo& info = Table()[n];
    if ((info.kind & kPartsBit) && (info.high == number_ || info.low == number_)) return TaReg(n);
  }
  return TaReg();
}

// RegalNumber gives -1 for no register, so -1 maps straight back and cannot match a row that holds
// -1.
TaReg TaReg::FromRegalNumber(int32_t number) {
  if (number == -1) return TaReg();
  for (uint32_t n = 0; n < kCount; ++n)
    if (Table()[n].regal == number) return TaReg(n);
  return TaReg();
}

TaReg TaReg::FromCgNumber(int32_t number) {
  for (uint32_t n = 0; n < kCount; ++n)
    if (Table()[n].cg == number) return TaReg(n);
  return TaReg();
}

void TaReg::AddParts(SmallBitSet& set, TaReg reg, bool removeSelf) {
  // Parts nest at most three deep (?l, ?w, ?b), so the recursion is bounded.
  if (reg == kCC) {
    for (uint32_t flag = kFlagC; flag <= kFlagV; ++flag) set.Insert(flag);
  } else if ((reg.IsVirtual24() || reg.HasParts()) && !reg.Low().IsNone()) {
    set.Insert(reg.Low().Number());
    AddParts(set, reg.Low(), removeSelf);
    set.Insert(reg.High().Number());
    AddParts(set, reg.High(), removeSelf);
  } else {
    // A leaf returns before the erase below, so it stays in the set even with removeSelf.
    return;
  }
  // Each level of the recursion erases its own register after adding its parts, so only leaves
  // remain. For CC, 6 to 12 go in and 31 comes out.
  if (removeSelf) set.Erase(reg.Number());
}

// One pass is enough although the set changes during it: AddParts has already reduced whatever it
// inserts, and meeting such a leaf later changes nothing.
void TaReg::ReduceToLeaves(SmallBitSet& set) {
  for (uint32_t n = 0; n < kCount; ++n)
    if (set.Contains(n)) AddParts(set, TaReg(n), true);
}

SmallBitSet TaReg::Leaves(TaReg reg) {
  SmallBitSet set(kCount);
  set.Insert(reg.Number());
  ReduceToLeaves(set);
  return set;
}

// Relies on the enum keeping the registers without parts together at 0 to 28 and the composites
// from kX, 29, upwards.
void TaReg::InsertElementary(SmallBitSet& set) {
  for (uint32_t n = kA; n <= kB15; ++n) set.Insert(n);
}

int32_t TaReg::PushCost(TaReg reg, bool speed) { return StackCost("TaReg::PushCost", reg, speed); }
int32_t TaReg::PopCost(TaReg reg, bool speed) { return StackCost("TaReg::PopCost", reg, speed); }

int32_t TaReg::DirectTransferCost(TaReg dst, TaReg src, bool speed) {
  if (dst == src) return 0;
  const int32_t slowY = speed ? 1 : 2;
  if (IsRegister(dst, kA) && src.IsVirtual8()) return slowY;
  if (dst.IsVirtual8() && IsRegister(src, kA)) return slowY;
  if (IsRegister(dst, kA) && IsXByte(src)) return 1;
  if (IsRegister(dst, kA) && IsYByte(src)) return slowY;
  if (IsXByte(dst) && IsRegister(src, kA)) return 1;
  if (IsYByte(dst) && IsRegister(src, kA)) return slowY;
  if (IsRegister(dst, kX) && IsRegister(src, kY)) return 1;
  if (IsRegister(dst, kX) && src.IsVirtual16()) return 2;
  if (IsRegister(dst, kY) && IsRegister(src, kX)) return slowY;
  if (IsRegister(dst, kY) && src.IsVirtual16()) return speed ? 2 : 3;
  if (dst.IsVirtual16() && IsRegister(src, kX)) return 2;
  if (dst.IsVirtual16() && IsRegister(src, kY)) return speed ? 2 : 3;
  if (dst.IsVirtual8() && src.IsVirtual8()) return speed ? 1 : 3;
  if (dst.IsVirtual() && src.IsVirtual() && dst.SizeInBits() == src.SizeInBits())
    return speed ? int32_t(dst.SizeInBytes()) : CallBytes();
  // XL to XH ends here, for example: two different bytes of X and Y have no direct move, and
  // TransferKind then looks for a way through A.
  return -1;
}

int32_t TaReg::TwistCost(TaReg reg, bool speed) {
  if (reg == kXL || reg == kXH || reg == kYL) return 1;
  if (reg == kYH) return speed ? 1 : 2;
  return -1;
}

int32_t TaReg::TransferKind(TaReg dst, TaReg src, bool speed) {
  if (dst == src) return 0;
  if (DirectTransferCost(dst, src, speed) != -1) {
    if (!dst.IsVirtual() || !src.IsVirtual()) return 1;
    // The conditional binds last: a byte, or any width with speed, gives 2, and only a wider copy
    // for size gives 5.
    return dst.SizeInBits() <= 8 || speed ? 2 : 5;
  }
  const int32_t b = TwistCost(src, speed);
  if (b == -1) return 4;
  const int32_t c = TransferCost(dst, kA, speed);
  if (c == -1) return 4;
  const int32_t d = TwistCost(dst, speed), e = TransferCost(kA, src, speed);
  if (d == -1 || e == -1) return 3;
  // Both routes work, so the cheaper wins and a tie goes to 3. For size, YH to XL compares 2 + 2 *
  // 1 = 4 with 1 + 2 * 2 = 5 and gives 4; XL to YH compares 5 with 4 and gives 3.
  return e + 2 * d < c + 2 * b ? 4 : 3;
}

int32_t TaReg::TransferCost(TaReg dst, TaReg src, bool speed) {
  if (dst.SizeInBits() != src.SizeInBits()) FatalGeneralError("TaReg::TransferCost: registers must be same size.");
  if (dst == src) return 0;
  switch (TransferKind(dst, src, speed)) {
    case 1:
    case 2:
    case 5:
      return DirectTransferCost(dst, src, speed);
    case 3:
      // The exchange counts twice because a second one puts A and the source back. XL to a virtual
      // byte with speed costs 1 + 2 * 1 = 3.
      return TransferCost(dst, kA, speed) + 2 * TwistCost(src, speed);
    case 4:
      return TransferCost(kA, src, speed) + 2 * TwistCost(dst, speed);
    default:
      FatalGeneralError("TaReg::TransferCost: Unexpected register transfer");
  }
}
