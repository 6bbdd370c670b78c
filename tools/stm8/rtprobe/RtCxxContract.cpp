// Reads the C++ support routines' contract table and places the arguments of their calls.
#include "tools/stm8/rtprobe/RtCxxContract.h"

#include "compiler_core/stm8/model/TaReg.h"

#include <sstream>
#include <stdexcept>

namespace {

// One line of the table below. The macro fills the fields by position, so their order must stay
// that of the macro's braces; the four depths then become depth[0] to depth[3] of an
// RtCxxContract.
struct CxxRow {
  const char* name;
  const char* arguments;
  int32_t nearDepth, farDepth, nearWideDepth, farWideDepth;
};

const CxxRow kCxxRows[] = {
#define RT_CXX_CONTRACT(name, arguments, nearDepth, farDepth, nearWideDepth, farWideDepth) \
  {name, arguments, nearDepth, farDepth, nearWideDepth, farWideDepth},
#include "runtime/stm8/cxx/contracts.def"
#undef RT_CXX_CONTRACT
};

}  // namespace

// RtLeaves answers 0 for a name it does not know, so a misspelled register here would drop out of
// the set without an error. CC.H is added by hand because kRtFlags leaves it out.
RtRegisters RtCFunctionScratch() {
  RtRegisters scratch = RtLeaves("a") | RtLeaves("x") | RtLeaves("y") | kRtFlags | RtRegisters(1) << TaReg::kFlagH;
  for (int32_t n = 0; n < 8; ++n) scratch |= RtLeaves("b" + std::to_string(n));
  return scratch;
}

// Fields not set here, such as used and stackDelta, keep their zero defaults. A far call with wide
// data takes its depth from depth[3].
RtContract RtCxxContract::Bench(bool wideData) const {
  RtContract contract;
  contract.name = name;
  contract.defined = RtCFunctionScratch();
  contract.readsMemory = contract.writesMemory = true;
  contract.keepsH = false;
  contract.depth[0] = depth[wideData ? 2 : 0];
  contract.depth[1] = depth[wideData ? 3 : 1];
  return contract;
}

// Built on the first call and not changed afterwards, so the pointers RtFindCxxContract returns
// stay valid.
const std::vector<RtCxxContract>& RtCxxContracts() {
  static const std::vector<RtCxxContract> contracts = [] {
    std::vector<RtCxxContract> all;
    for (const CxxRow& row : kCxxRows)
      all.push_back({row.name, row.arguments, {row.nearDepth, row.farDepth, row.nearWideDepth, row.farWideDepth}});
    return all;
  }();
  return contracts;
}

const RtCxxContract* RtFindCxxContract(const std::string& name) {
  for (const RtCxxContract& contract : RtCxxContracts())
    if (contract.name == name) return &contract;
  return nullptr;
}

// Fills only the places it assigns and appends to setup.pushed, so what the caller has already put
// elsewhere in both stays. For "d p p p" with wideData, the first value goes to ?b1-?b3, the next
// two to X and Y, and the last to ?w2, since ?e0 has taken ?w0 and ?w1.
void RtPlaceArguments(const RtCxxContract& contract, bool far, bool wideData, const std::vector<uint32_t>& values,
                      RtState& in, RtSetup& setup) {
  std::istringstream kinds(contract.arguments);
  // Register bytes taken: ?b0-?b7; X and Y apart.
  bool x = false, y = false, bytes[8] = {};
  size_t next = 0;
  const auto words = [&](int32_t first, int32_t count) {
    for (int32_t i = first; i < first + count; ++i)
      if (bytes[i]) return false;
    return true;
  };
  for (std::string kind; kinds >> kind; ++next) {
    if (next == values.size()) throw std::logic_error(contract.name + ": fewer values than arguments");
    const uint32_t value = values[next];
    // Without far or wideData, "f" and "d" fall through to the 16-bit placing below, which drops
    // the bits above 15.
    if ((kind == "f" && far) || (kind == "d" && wideData)) {
      // A 24-bit value needs a whole free group of four bytes, though it fills only the upper
      // three: one word taken in each group sends it to the stack.
      const int32_t first = words(1, 3) && !bytes[0] ? 1 : words(5, 3) && !bytes[4] ? 5 : -1;
      if (first < 0) {
        setup.pushed.insert(setup.pushed.end(), {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
        continue;
      }
      // ?eN takes the whole of ?lN for the 16-bit values.
      for (int32_t i = first - 1; i < first + 3; ++i) bytes[i] = true;
      for (int32_t i = 0; i < 3; ++i) in.vregs[first + i] = uint8_t(value >> (16 - 8 * i));
      continue;
    }
    if (kind != "p" && kind != "d" && kind != "f") throw std::logic_error(contract.name + ": argument kind " + kind);
    if (!x) {
      x = true, in.x = uint16_t(value);
    } else if (!y) {
      y = true, in.y = uint16_t(value);
    } else {
      // The lowest free word is taken even after an earlier argument was pushed. With five "p" in
      // X, Y and ?w0-?w2, a wide "d" is pushed, yet a following "p" still gets ?w3.
      int32_t word = 0;
      while (word < 4 && !words(2 * word, 2)) ++word;
      if (word == 4) {
        setup.pushed.insert(setup.pushed.end(), {uint8_t(value >> 8), uint8_t(value)});
        continue;
      }
      bytes[2 * word] = bytes[2 * word + 1] = true;
      in.SetWord(word, uint16_t(value));
    }
  }
  if (next != values.size()) throw std::logic_error(contract.name + ": more values than arguments");
}
