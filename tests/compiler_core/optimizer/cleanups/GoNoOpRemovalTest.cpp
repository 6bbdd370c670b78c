// Conversions that change nothing and additions of zero to an address, removed from functions
// of the IR text form (which has no volatile types: those cases go through goirc).
#include "compiler_core/optimizer/cleanups/GoNoOpRemoval.h"
#include "tests/compiler_core/optimizer/cleanups/CleanupFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace go_cleanups_test {

class NoOps : public CleanupFixture {
protected:
  std::string Run(const std::string& text, bool* changed) {
    return After(text, [](GoBlockList& blocks) { return GoNoOpRemoval::Run(blocks); }, changed);
  }
};

const std::string kP = "(load int* var=v1 off=0 (varaddr int** v1))";
const std::string kQ = "(load uchar* var=v2 off=0 (varaddr uchar** v2))";
std::string Returned(const std::string& value) { return ir_text::kEnter + ir_text::Return(value) + ir_text::kLeave; }
std::string Byte(const std::string& address) { return "(conv int flag=1 (load uchar " + address + "))"; }

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST_F(NoOps, ConversionsBetweenAlikeTypesAndAdditionsOfZeroGo) {
  const Case cases[] = {
      {"*(uint*) p", Returned("(load int (conv uint* flag=1 " + kP + "))"), Returned("(load int " + kP + ")")},
      {"q + 0", Returned(Byte("(addradd uchar* " + kQ + " (const int 0))")), Returned(Byte(kQ))},
      {"(uchar*) (q + 0), nested", Returned(Byte("(conv uchar* flag=1 (addradd uchar* " + kQ + " (const int 0)))")),
       Returned(Byte(kQ))},
      {"(int) x", Returned("(conv int flag=1 " + ir_text::Load(3) + ")"), Returned(ir_text::Load(3))},
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(Run(c.in, &changed), Printed(c.out)) << c.what;
    EXPECT_TRUE(changed) << c.what;
  }
}

// A conversion without the flag, one that changes the type, a pointer to something of another
// size (the byte read would go through a pointer to a word), and an addition of another constant.
TEST_F(NoOps, WhatChangesAValueStays) {
  const std::string texts[] = {
      Returned(Byte("(conv uchar* " + kP + ")")),
      Returned(Byte("(conv uchar* flag=1 " + kP + ")")),
      Returned("(conv int flag=1 (conv uint flag=1 " + ir_text::Load(3) + "))"),
      Returned(Byte("(addradd uchar* " + kQ + " (const int 1))")),
  };
  for (const std::string& text : texts) {
    bool changed = true;
    EXPECT_EQ(Run(text, &changed), Printed(text)) << text;
    EXPECT_FALSE(changed) << text;
  }
}

}  // namespace go_cleanups_test
