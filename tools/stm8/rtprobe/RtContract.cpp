// Reads the contract table into one row per routine; the families expand by their counts or
// registers.
#include "tools/stm8/rtprobe/RtContract.h"

#include "compiler_core/stm8/model/TaReg.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

struct Row {
  const char* name;
  const char* parameters;  // null for a routine of its own
  const char* used;
  const char* defined;
  int32_t stackDelta;
  uint32_t dataBits;
  bool readsMemory, writesMemory, divides;
  int32_t nearDepth, farDepth;
};

const Row kRows[] = {
#define TA_LIBFUN_CONTRACT(name, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth) \
  {name, nullptr, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth},
#define TA_LIBFUN_FAMILY(prefix, parameters, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth) \
  {prefix, parameters, used, defined, delta, bits, reads, writes, divides, nearDepth, farDepth},
#include "compiler_core/stm8/libfun/TaLibfunContracts.def"
#undef TA_LIBFUN_CONTRACT
#undef TA_LIBFUN_FAMILY
};


// The registers of a list: library names, "flags", and the row's "reg", "src" and "dst".
RtRegisters Registers(const std::string& list, const std::string& reg, const std::string& src,
                      const std::string& dst) {
  RtRegisters result = 0;
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    const std::string& name = word == "reg" ? reg : word == "src" ? src : word == "dst" ? dst : word;
    const RtRegisters leaves = name == "flags" ? kRtFlags : RtLeaves(name);
    if (!leaves) throw std::logic_error("contract table: no register " + word);
    result |= leaves;
  }
  return result;
}

RtContract Make(const Row& row, const std::string& name, const std::string& reg = "", const std::string& src = "",
                const std::string& dst = "") {
  RtContract contract;
  contract.name = name;
  contract.used = Registers(row.used, reg, src, dst);
  contract.defined = Registers(row.defined, reg, src, dst);
  contract.stackDelta = row.stackDelta;
  contract.dataBits = row.dataBits;
  contract.readsMemory = row.readsMemory;
  contract.writesMemory = row.writesMemory;
  contract.divides = row.divides;
  contract.depth[0] = row.nearDepth;
  contract.depth[1] = row.farDepth;
  return contract;
}

void Expand(const Row& row, std::vector<RtContract>& contracts) {
  const std::string parameters = row.parameters;
  const std::string prefix = row.name;
  if (parameters.size() == 1) {  // the moves between the registers of one width
    const int32_t count = parameters == "w" ? 8 : 4;
    for (int32_t dst = 0; dst < count; ++dst)
      for (int32_t src = 0; src < count; ++src)
        if (dst != src) {
          const std::string d = parameters + std::to_string(dst), s = parameters + std::to_string(src);
          contracts.push_back(Make(row, prefix + d + "_" + s, "", s, d));
        }
    return;
  }
  const size_t dash = parameters.find('-');
  if (parameters[0] == 'l') {  // ?l0-?l3
    for (int32_t n = parameters[1] - '0'; n <= parameters[dash + 2] - '0'; ++n) {
      const std::string r = "l" + std::to_string(n);
      contracts.push_back(Make(row, prefix + r + "_" + r, r));
    }
    return;
  }
  for (int32_t n = std::stoi(parameters.substr(0, dash)); n <= std::stoi(parameters.substr(dash + 1)); ++n)
    contracts.push_back(Make(row, prefix + std::to_string(n)));
}

}  // namespace

RtRegisters RtLeaves(const std::string& libraryName) {
  // The benches ask once per case: the names are read from the register table once.
  static const std::map<std::string, RtRegisters> leavesByName = [] {
    std::map<std::string, RtRegisters> table;
    for (uint32_t n = 0; n < TaReg::kCount; ++n) {
      // The library name is the register's name in lower case without its "?"; SP and the
      // flags have none.
      if (n == TaReg::kSP || n == TaReg::kCC || (n >= TaReg::kFlagC && n <= TaReg::kFlagV)) continue;
      std::string name;
      for (char c : TaReg(n).Name())
        if (c != '?') name += char(std::tolower(static_cast<unsigned char>(c)));
      if (name.empty()) continue;
      SmallBitSet set(TaReg::kCount);
      set.Insert(n);
      TaReg::ReduceToLeaves(set);
      RtRegisters leaves = 0;
      for (uint32_t leaf = 0; leaf < TaReg::kCount; ++leaf)
        if (set.Contains(leaf)) leaves |= RtRegisters(1) << leaf;
      table.emplace(name, leaves);  // the first register of a name, as the table lists them
    }
    return table;
  }();
  const auto found = leavesByName.find(libraryName);
  return found == leavesByName.end() ? 0 : found->second;
}

const std::vector<RtContract>& RtContracts() {
  static const std::vector<RtContract> contracts = [] {
    std::vector<RtContract> all;
    for (const Row& row : kRows) {
      if (row.parameters)
        Expand(row, all);
      else
        all.push_back(Make(row, row.name));
    }
    return all;
  }();
  return contracts;
}

const RtContract* RtFindContract(const std::string& name) {
  for (const RtContract& contract : RtContracts())
    if (contract.name == name) return &contract;
  return nullptr;
}
