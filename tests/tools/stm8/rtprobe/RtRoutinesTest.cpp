// Every integer routine of the runtime library in each library and flavour against its host
// reference: exhaustive over 8-bit operands, the edge values crossed with each other and
// seeded random values for wider ones (RT_RANDOM_CASES of them, 100,000 unless set). Each
// call is checked against the routine's contract as well, and against its value model where
// it has one. The far flavour is called from RAM, from across a 64 KiB boundary and from
// page 3 in turn.
#include "tests/tools/stm8/rtprobe/RtCases.h"
#include "tests/tools/stm8/rtprobe/RtFlavours.h"
#include "tests/tools/stm8/rtprobe/RtModels.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtReference.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Describe(const RtCase& c) {
  std::ostringstream text;
  text << std::hex << "a=" << int(c.in.a) << " x=" << c.in.x << " y=" << c.in.y << " cc=" << int(c.in.cc)
       << " l0=" << c.in.Long(0) << " l1=" << c.in.Long(1) << " l2=" << c.in.Long(2) << " l3=" << c.in.Long(3)
       << " mem=" << c.in.Memory32() << " data=";
  for (uint8_t byte : c.data) text << int(byte) << " ";
  return text.str();
}

class RtRoutinesTest : public testing::TestWithParam<std::string> {};

TEST_P(RtRoutinesTest, MatchesTheHostAndKeepsItsContract) {
  const std::string& routine = GetParam();
  const RtContract* contract = RtFindContract(routine);
  ASSERT_NE(contract, nullptr);
  // Cleared at the first call when the routine has no model.
  const TaLibfun::Base* expansion = RtExpansionOf(routine);
  std::mt19937_64 random(std::hash<std::string>()(routine));
  std::vector<RtCase> cases = RtCasesOf(routine, RtRandomCases(), random);
  // A bit field is 1 to 32 bits wide.
  if (routine == "?signextend32_l0_l0_a")
    for (RtCase& c : cases) c.in.a = uint8_t(1 + c.in.a % 32);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = RtSharedBench(flavour.library);
    int32_t failures = 0;
    for (size_t i = 0; i < cases.size() && failures < 5; ++i) {
      const RtCase& c = cases[i];
      const RtOrigin origin = flavour.far ? RtOrigin(i % 3) : RtOrigin::kRam;
      const RtRun run = bench.Call(*contract, flavour.far, c.in, c.data, origin);
      std::vector<std::string> faults = run.faults;
      for (const std::string& difference : RtCompare(RtReference(routine, c.in, c.data), run.out))
        faults.push_back(difference);
      if (expansion) {
        const auto modelFaults = RtModelFaults(*expansion, c.in, run.out, nullptr, c.data);
        if (!modelFaults) expansion = nullptr;
        for (const std::string& fault : modelFaults.value_or(std::vector<std::string>{})) faults.push_back(fault);
      }
      if (faults.empty()) continue;
      ++failures;
      std::string all;
      for (const std::string& fault : faults) all += "\n  " + fault;
      ADD_FAILURE() << flavour.name << " " << routine << " from origin " << int(origin) << " on " << Describe(c) << all;
    }
  }
}

std::vector<std::string> AllRoutines() {
  std::vector<std::string> names;
  // The floating-point routines have a bench of their own.
  for (const RtContract& contract : RtContracts())
    if (contract.name.rfind("?f", 0) != 0) names.push_back(contract.name);
  return names;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) { return info.param.substr(1); }

INSTANTIATE_TEST_SUITE_P(Library, RtRoutinesTest, testing::ValuesIn(AllRoutines()), TestName);

}  // namespace
