// The STM8 assembler's reserved names and the process's assembler interface.
#include "compiler_core/assembler/stm8/TabInterface.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

TEST(TabInterface, ReservedWordsAndRegistersInAnyLetterCase) {
  const TabInterface backend;
  for (const char* name : {"high", "High", "HIGH", ".W", ".w", "S:", "l:", "a", "cc", "XoR", "binnot", "r0", "R9",
                           "r10", "R15", "sizeof", "DATE"})
    EXPECT_TRUE(backend.IsReservedName(name)) << name;
  for (const char* name : {"HIGHER", "r16", "r1a", "r", "r015", "R20", "w", ".", "", "ab", "x1", "sfb2", "l"})
    EXPECT_FALSE(backend.IsReservedName(name)) << name;
}

TEST(TabInterface, TheInstanceExistsOnlyOnceCreated) {
  EXPECT_EQ(StopReport([] { AsBackend(); }),
            InternalErrorReport("No assembler backend has been created") + " Fatal error detected, aborting.");
  AsBackendInterface* first = CreateAsBackend();
  EXPECT_EQ(&AsBackend(), first);
  AsBackendInterface* second = CreateAsBackend();
  EXPECT_EQ(&AsBackend(), second);
  EXPECT_TRUE(AsBackend().IsReservedName("yh"));
}

}  // namespace
