// Two timer interrupts of the device description as the interrupt tests define them, the
// registers their definitions name, for a factory that checks definitions, and a core that
// has taken both.
#pragma once

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdRegisterIndex.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/sim/core/TdStandaloneServices.h"
#include "driver/sim/driver/TduInterruptHandler.h"

#include <memory>
#include <tuple>
#include <utility>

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

// Sets up both timers as the setup's interrupts (TIM4 id 0 at software priority 1, TIM2 id 1
// at priority 3, each requested once and held) and lets the CPU take them: TIM4 at cycle 10,
// TIM2 nested inside it at 20. False when either was not taken.
inline bool EnterBothTimerInterrupts(TdStandaloneCore& core, TduInterruptHandler& handler,
                                     TdBasicInterruptFactory& factory) {
  for (const auto& [address, value] : {std::pair{0x5341u, 0x01}, {0x5301u, 0x01}, {0x7F75u, 0x40}, {0x7F73u, 0x0C}}) {
    const uint8_t byte = static_cast<uint8_t>(value);
    core.Load(address, {&byte, 1});
  }
  core.State().SetRegister(TdRegCC, 0x20, 8);  // level 0: every priority is taken
  TduInterruptTiming tim4;
  tim4.infiniteHold = true;
  tim4.firstActivation = 10;
  TduInterruptTiming tim2 = tim4;
  tim2.firstActivation = 20;
  if (handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim4)), tim4, false) != 0 ||
      handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim2)), tim2, false) != 1)
    return false;
  handler.Reset();  // a reset schedules the setup's interrupts
  for (auto [previous, now] : {std::pair<uint64_t, uint64_t>{0, 15}, {15, 25}})
    if (!handler.CheckInterrupts(previous, now))
      return false;
  return handler.IsExecuting(0) && handler.IsExecuting(1);
}
