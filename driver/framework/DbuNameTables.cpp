// The name tables. The mnemonics are the simulator decode table's own list, so
// that a code means the same instruction on both sides.
#include "driver/framework/DbuNameTables.h"

#include <mutex>

const std::array<std::string_view, 104> kMnemonicNames = {
#define TD_MNEMONIC(name) #name,
#include "driver/sim/core/TdMnemonics.def"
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
