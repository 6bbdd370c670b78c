// The stack check of ADD on SP when a malformed form gets past validation (switched off for
// this program, as the debugging switch does): the instruction is in the sink before the
// check stops the run.
#include "compiler_core/stm8/emit/TaInstrFactory.h"

#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Before the first instruction of the program is made.
const bool kSuppressed = setenv("SUPPRESS_INSTRUCTION_VALIDATION", "1", 1) == 0;

using TaUnvalidatedMakersTest = TaEmitFixture;

TEST_F(TaUnvalidatedMakersTest, AddToSpOfARegisterStopsAfterReachingTheSink) {
  ASSERT_TRUE(kSuppressed);
  EXPECT_STOP(TaInstrFactory::ADD(R(TaReg::kSP), R(TaReg::kA), true), "TaInstrFactory::ADD: src not Imm");
  ASSERT_EQ(sink.nodes.size(), 1u);
  EXPECT_EQ(Line(sink.At(0)), "ADD SP, A");
}

}  // namespace
