// The size check of converted IR: operations, stores, alternatives and comparisons whose
// operand sizes disagree, and accesses through a pointer to another size, are named; shifts, conversions, address arithmetic and compound
// assignments are not judged.
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "tools/goir/GoIrSizeCheck.h"
#include "tools/goir/GoIrText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* ir;
  std::vector<std::string> findings;
};

const Case kCases[] = {
    {"expr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n", {}},
    {"expr (store long (varaddr long* v3) (const int 1))\n", {"store of a 2-byte value into 4 bytes"}},
    {"expr (load long (varaddr int* v1))\nexpr (store uchar (varaddr int* v2) (const uchar 1))\n",
     {"load of 4 bytes through a pointer to 2", "store of 1 bytes through a pointer to 2"}},
    {"expr (add int (const int 1) (const long 2))\n", {"add of 2 bytes and 4 bytes into 2"}},
    {"expr (and long (const long 1) (const long 2))\nexpr (xor uchar (const int 1) (const uchar 2))\n",
     {"xor of 2 bytes and 1 bytes into 1"}},
    {"expr (qmark int (const int 1) (alt int (const int 2) (const long 3)))\n", {"alt of 2 bytes and 4 bytes into 2"}},
    {"expr (lt int (const uchar 1) (const int 2))\nexpr (eq int (const long 1) (const long 2))\n",
     {"lt of 1 bytes and 2 bytes"}},
    // A shift's count, a conversion, an address step and a compound assignment's value may differ.
    {"expr (shl long (const long 1) (const uchar 3))\nexpr (conv long (const int -1))\n"
     "expr (addradd int* (varaddr int* v1) (const long 4))\nexpr (addas uchar var=v1 off=0 (varaddr uchar* v1) (const int 300))\n",
     {}},
    // Nested faults are found inside out.
    {"return (add long (sub long (const int 1) (const long 2)) (const int 3))\n",
     {"sub of 2 bytes and 4 bytes into 4", "add of 4 bytes and 2 bytes into 4"}},
};

TEST(SizeCheck, NamesEachDisagreementOfOperandSizes) {
  GoIrUniverse universe;
  for (const Case& c : kCases) {
    GoCvmList roots;
    std::string error;
    ASSERT_TRUE(GoIrRead(c.ir, universe, roots, &error)) << c.ir << error;
    EXPECT_EQ(GoIrSizeCheck(roots.First()), c.findings) << c.ir;
  }
}

}  // namespace
