// isr-unit.ihx, an SDCC-built program that waits for ever while its TIM4 routine counts its
// entries: the interrupt line a peripheral unit raises, and the program on a rig.
#pragma once

#include "tests/driver/sim/runloop/SimRig.h"
#include "tools/sim/IntelHex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// TIM4's update line of the STM8S105C6 device description, and the registers it names.
inline constexpr char kIsrUnitTim4Update[] =
    "TIM4_UPDATE  8064 23 TIM4_IER.UIE     TIM4_SR.UIF      ITC_SPR6.VECT23SPR";

inline void LoadIsrUnitProgram(SimRig& rig) {
  rig.kernel.AddInterruptDefinition(kIsrUnitTim4Update);
  rig.kernel.AddRegister("TIM4_IER.UIE", {{kTdMemoryZone, 0x5341}, 8, 0x01});
  rig.kernel.AddRegister("TIM4_SR.UIF", {{kTdMemoryZone, 0x5342}, 8, 0x01});
  rig.kernel.AddRegister("ITC_SPR6.VECT23SPR", {{kTdMemoryZone, 0x7F75}, 8, 0xC0});
  // Every interrupt at the lowest software priority, as after a reset.
  for (uint32_t address = 0x7F70; address <= 0x7F77; ++address)
    rig.kernel.AddResetEntry({"ITC_SPR", address, 0xFF, 1});
  for (const auto& [address, bytes] : ReadIntelHex(std::string(SIM_DRIVER_INPUTS) + "/isr-unit.ihx"))
    rig.Load(address, bytes);
  // The start-up code leaves SP as the reset found it.
  rig.state.SetRegister(TdRegSP, 0x07FF, 16);
  ASSERT_EQ(0, rig.ResetTarget());
  rig.TakeJournal();
}

// The routine's entry count, from the program's linker map.
inline uint16_t IsrUnitEntries(SimRig& rig) {
  uint8_t bytes[2] = {};
  rig.state.Memory().Read(0x0001, 2, bytes, false);
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}
