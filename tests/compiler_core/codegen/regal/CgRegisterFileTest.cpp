// The register file of a function: the description's classes shared until a reservation,
// reservations of a half that remove every register containing it, and empty classes.
#include "tests/compiler_core/codegen/regal/RegalFixture.h"

#include <gtest/gtest.h>

namespace {

class CgRegisterFileTest : public RegalFixture {
 protected:
  const CgTableDescriptor& d = *T8SelectionTable().Descriptor();
  // Numbers come back in the order of the class's list, so the comparisons below check the order
  // of the registers as well as which ones are left.
  std::vector<int32_t> Members(const CgRegisterFile& file, int32_t cls) {
    std::vector<int32_t> regs;
    for (int32_t i = 0; i < file.Count(cls); ++i) regs.push_back(file.NumberOf(file.Class(cls)[i]));
    return regs;
  }
};

TEST_F(CgRegisterFileTest, AFunctionWithoutReservedRegistersSharesTheDescriptionsLists) {
  StartT8();
  const CgRegisterFile& file = regal_register_file_C01();
  EXPECT_FALSE(file.OwnsCopies());
  for (int32_t c = 0; c < d.classCount; ++c) {
    // This compares the list pointers, so a copy with equal contents would fail here.
    EXPECT_EQ(file.Class(c), d.classLists[c]);
    EXPECT_EQ(file.Count(c), d.classCounts[c]);
  }
  // The reserved registers of the next iteration are taken out of a fresh file.
  target->reserved = {t8::Y};
  // Class kY holds only Y, so reserving it empties the class, which has to be allowed for the next
  // iteration to start.
  target->allowEmpty = true;
  init_regal_C01(32, *target, function);
  EXPECT_TRUE(regal_register_file_C01().OwnsCopies());
  EXPECT_EQ(regal_register_file_C01().Count(t8::kY), 0);
  EXPECT_EQ(regal_register_file_C01().Count(t8::kWords), 5);
}

TEST_F(CgRegisterFileTest, ReservingAHalfRemovesEveryRegisterContainingIt) {
  CgRegisterFile file(d, true);
  file.Reserve(t8::B1);
  EXPECT_TRUE(file.OwnsCopies());
  // Only ?b1 itself leaves the bytes: nine registers become eight, in the same order.
  EXPECT_EQ(Members(file, t8::kBytes), (std::vector<int32_t>{t8::A, t8::B0, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(Members(file, t8::kWords), (std::vector<int32_t>{t8::X, t8::Y, 16, 17, 18}));
  // ?w0 is made of ?b0 and ?b1, so it goes with its half, while ?b0 shares no unit with ?b1 and
  // stays.
  EXPECT_EQ(file.Count(t8::kW0), 0);
  EXPECT_EQ(file.Count(t8::kB0), 1);
  // The description stays as it was.
  EXPECT_EQ(d.classCounts[t8::kWords], 6);
  file.Reserve(t8::XL);
  EXPECT_EQ(Members(file, t8::kWords), (std::vector<int32_t>{t8::Y, 16, 17, 18}));
  EXPECT_EQ(file.Count(t8::kX), 0);
  EXPECT_EQ(file.Count(t8::kXL), 0);
  // The mask holds just what was reserved: X left its classes, but its other half XH is not
  // marked.
  EXPECT_EQ(file.Reserved()[0], d.registers[t8::B1].mask[0] | d.registers[t8::XL].mask[0]);
}

TEST_F(CgRegisterFileTest, AClassThatLosesItsOnlyRegisterStopsUnlessEmptyClassesAreAllowed) {
  CgRegisterFile strict(d, false);
  // Class 2 is kA, whose single register is A.
  EXPECT_EQ(Stop([&] { strict.Reserve(t8::A); }), "[CgRegisterFile::UpdateClasses]: No registers left in class 2");
  CgRegisterFile lenient(d, true);
  lenient.Reserve(t8::A);
  EXPECT_EQ(lenient.Count(t8::kA), 0);
  EXPECT_EQ(lenient.Count(t8::kBytes), 8);
}

TEST_F(CgRegisterFileTest, HandedOutRegistersAreTestedByOverlap) {
  CgRegisterFile file(d, false);
  file.HandOut(t8::XL);
  // X was never handed out itself; it counts as used because it contains XL.
  EXPECT_TRUE(file.Used(t8::X));
  EXPECT_FALSE(file.Used(t8::Y));
  file.ClearHandedOut();
  EXPECT_FALSE(file.Used(t8::XL));
}

}  // namespace
