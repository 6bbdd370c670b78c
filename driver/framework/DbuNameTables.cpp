// The name tables. The mnemonics are the instruction set's own list, so that a code
// means the same instruction in the simulator and in the windows.
#include "driver/framework/DbuNameTables.h"

#include <mutex>

const std::array<std::string_view, 104> kMnemonicNames = {
#define STM8_MNEMONIC(name) #name,
#include "isa/Stm8Mnemonics.def"
    "???",
};

const std::array<std::string_view, 8> kInterruptLogStateNames = {
    "Triggered", "Forced", "Expired", "Enter", "Leave", "Rejected", "Deleted", "",
};

const std::array<std::wstring_view, 9> kPowerUnitNames = {
    L"nA", L"uA", L"mA", L"uV", L"mV", L"V", L"nW", L"uW", L"mW",
};

namespace {
std::mutex driverKindLock;
std::string driverKind = "Driver";
}  // namespace

void SetDriverKindFromType(int driverType) {
  static constexpr const char* kKinds[] = {"Simulator", "ST-LINK", "STice"};
  if (driverType < 1 || driverType > 3) return;
  std::lock_guard hold(driverKindLock);
  driverKind = kKinds[driverType - 1];
}

std::string GetDriverKindName() {
  std::lock_guard hold(driverKindLock);
  return driverKind;
}
