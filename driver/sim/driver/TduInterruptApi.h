// The interrupt handler's interface, as the run loop, the driver, the interrupt macros,
// dialogs and windows use it.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/driver/TduInterruptEntry.h"

#include <memory>
#include <string>
#include <vector>

class TduInterruptFactory;

class TduInterruptApi : public TdInterruptApi {
public:
  virtual void FactoryHook() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool CanEditDescription() = 0;
  virtual void SetSettingsPersistence(bool on) = 0;
  virtual bool SaveSettings() = 0;
  virtual bool LoadSettings() = 0;
  // The handler keeps the source; `scheduleNow` orders it as a macro does.
  virtual int32_t AddInterrupt(std::shared_ptr<TduInterrupt> source, const TduInterruptTiming& timing,
                               bool scheduleNow) = 0;
  // The handler takes the source; a rejected request releases it at once.
  virtual int32_t ForceInterrupt(std::shared_ptr<TduInterrupt> source) = 0;
  virtual int RemoveInterrupt(int32_t id) = 0;
  virtual void RemoveAllInterrupts() = 0;
  virtual void EnterUndefinedInterrupt() = 0;
  virtual void EnterNamedInterrupt(const std::string& name) = 0;
  virtual void EnterInterrupt(const TduInterruptEntry& entry, uint64_t time) = 0;
  virtual uint32_t GetExecutingPriority() const = 0;
  // Raises due requests and offers them to the CPU; `now` advances when one is entered.
  virtual bool CheckInterrupts(uint64_t previous, uint64_t& now) = 0;
  // The cycle count before which CheckInterrupts(previous, t) would find nothing to do for
  // any t, so that a run may skip the checks until then: `now` while requests are pending
  // or holds are watched, UINT64_MAX while nothing is scheduled.
  virtual uint64_t QuietUntil(uint64_t previous, uint64_t now) = 0;
  virtual TduInterruptFactory* GetFactory() = 0;
  virtual int GetInterruptTypes(TduInterruptList& list) = 0;
  // The names of all interrupt definitions with the log ids the interrupt log shows.
  virtual void GetAllInterrupts(std::vector<IdText>& list) = 0;
  virtual int32_t NextSetupId() = 0;
  virtual bool IsExecuting(int32_t id) const = 0;
  virtual void GetSetup(std::vector<TduInterruptEntry>& list) const = 0;
  virtual void ApplySetup(const std::vector<TduInterruptEntry>& list) = 0;
  virtual void GetStatus(std::vector<TduInterruptStatusRow>& rows) const = 0;
  virtual void Reset() = 0;
  virtual void SendInterruptLogs(bool on) = 0;
};
