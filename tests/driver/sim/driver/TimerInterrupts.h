// Two timer interrupts of the device description as the interrupt tests define them, and
// the registers their definitions name, for a factory that checks definitions.
#pragma once

#include "driver/sim/core/TdStandaloneServices.h"

#include <tuple>

inline constexpr char kTim4[] = "TIM4_UPDATE  8064  23  TIM4_IER.UIE  TIM4_SR.UIF  ITC_SPR6.VECT23SPR";
inline constexpr char kTim2[] = "TIM2_UPDATE  803C  13  TIM2_IER.UIE  TIM2_SR1.UIF  ITC_SPR4.VECT13SPR";

// The factory checks definitions only with a device description loaded.
inline void AddTimerInterruptRegisters(TdStandaloneServices& services) {
  for (const auto& [name, address, mask] : {std::tuple{"TIM4_IER.UIE", 0x5341u, 0x01}, {"TIM4_SR.UIF", 0x5342u, 0x01},
                                            {"ITC_SPR6.VECT23SPR", 0x7F75u, 0xC0}, {"TIM2_IER.UIE", 0x5301u, 0x01},
                                            {"TIM2_SR1.UIF", 0x5302u, 0x01}, {"ITC_SPR4.VECT13SPR", 0x7F73u, 0x0C}})
    services.AddRegister(name, {{kTdMemoryZone, address}, 8, static_cast<uint8_t>(mask)});
  services.SetDeviceFileValue("ProgramStartAddress", "Start", "8000");
}
