// The simulator's interrupt simulation: it keeps the interrupts that the user, the macros
// and the windows order, raises their requests at the programmed cycle counts with the
// programmed randomness, offers raised requests to the CPU by priority after every
// instruction, and tracks which interrupts execute, nest or finished.
//
// The lists hold entries by value; a copy moved to another list is a new record that
// shares its source. Sources are shared pointers, so an entry that leaves the last list
// releases its source and no list ever reads a released one.
#pragma once

#include "driver/sim/driver/TduInterruptApi.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

class TduDriverServices;
class TduSimReadWrite;

// Turns handler events into interrupt-log records.
class TduInterruptLogFeeder {
public:
  enum Event : uint32_t { Raised = 0, Forced = 1, Dropped = 2, Entered = 3, Returned = 4, Rejected = 5 };
  // A time of all ones stands for the cycle count at the moment of the call.
  static constexpr uint64_t kNow = ~0ull;

  virtual ~TduInterruptLogFeeder() = default;
  virtual void LogEvent(int32_t id, const std::string& name, Event event, uint64_t time) = 0;
  virtual void Reset() = 0;
  // Whether events become records at all.
  virtual void SetEnabled(bool) {}
  // Gives the definitions their log ids (their positions) and lists them.
  virtual void NameDefinitions(const TduInterruptList&, std::vector<IdText>&) {}
};

class TduInterruptHandler final : public TduInterruptApi {
public:
  TduInterruptHandler();

  // Binds the handler to the driver, the factory and the memory access object handed to
  // every source; -1 when one is missing.
  int Init(TduDriverServices* driver, TduInterruptFactory* factory, TduSimReadWrite* readWrite);
  // A feeder of the caller's in place of the one Init makes for the interrupt log.
  void SetLogFeeder(TduInterruptLogFeeder* feeder) { feeder_ = feeder; }
  void SetRandomSeed(uint32_t seed) { seed_ = seed; }

  void FactoryHook() override;
  void Enable() override;
  void Disable() override;
  bool IsEnabled() const override { return enabled_; }
  bool CanEditDescription() override;
  void SetSettingsPersistence(bool on) override;
  bool SaveSettings() override;
  bool LoadSettings() override;
  int32_t AddInterrupt(std::shared_ptr<TduInterrupt> source, const TduInterruptTiming& timing,
                       bool scheduleNow) override;
  int32_t ForceInterrupt(std::shared_ptr<TduInterrupt> source) override;
  int RemoveInterrupt(int32_t id) override { return RemoveInterrupt(id, true); }
  int RemoveInterrupt(int32_t id, bool flushPending);
  void RemoveAllInterrupts() override;
  void EnterUndefinedInterrupt() override;
  void EnterNamedInterrupt(const std::string& name) override;
  void EnterInterrupt(const TduInterruptEntry& entry, uint64_t time) override;
  void ReturnFromInterrupt(uint64_t time, bool log) override;
  uint32_t GetExecutingPriority() const override;
  bool CheckInterrupts(uint64_t previous, uint64_t& now) override;
  uint64_t QuietUntil(uint64_t previous, uint64_t now) override;
  TduInterruptFactory* GetFactory() override { return factory_; }
  // The device description's interrupt definitions, read on the first call that finds any.
  int GetInterruptTypes(TduInterruptList& list) override;
  void GetAllInterrupts(std::vector<IdText>& list) override;
  int32_t NextSetupId() override { return nextSetupId_++; }
  bool IsExecuting(int32_t id) const override;
  void GetSetup(std::vector<TduInterruptEntry>& list) const override;
  void ApplySetup(const std::vector<TduInterruptEntry>& list) override;
  void GetStatus(std::vector<TduInterruptStatusRow>& rows) const override;
  void Reset() override;
  void SendInterruptLogs(bool on) override;

  // A draw in 0..range-1 from the handler's linear congruential generator.
  uint32_t Draw();
  int64_t VarianceOffset(uint64_t interval, uint32_t variance);
  bool ProbabilityHit(uint32_t probability);

  // Forced ids count up from 65536 and never take -1.
  static int32_t FollowingForcedId(int32_t id);

  static constexpr int32_t kFirstForcedId = 65536;
  static constexpr int32_t kUndefinedId = 1023;
  static constexpr size_t kManyExecuting = 1000;

private:
  bool Schedule(const TduInterruptEntry& entry, uint64_t now);
  void ProcessTimers(uint64_t previous, uint64_t now);
  void ProcessHolds(uint64_t previous, uint64_t now);
  // An executing interrupt whose request ProcessHolds watches until its hold runs out.
  static bool HoldWatched(const TduInterruptEntry& entry);
  // Leaves the entry to the expired list, or schedules its next activation.
  void Retire(const TduInterruptEntry& entry, uint64_t now);
  void CatchUp();
  void Log(const TduInterruptEntry& entry, TduInterruptLogFeeder::Event event, uint64_t time);
  uint64_t CycleCount() const;

  // The definitions as the device description gives them, normalised; false when none
  // was accepted.
  void ReadDefinitions();

  bool enabled_ = true;
  bool settingsPersistence_ = true;
  bool definitionsLoaded_ = false;
  TduInterruptList definitions_;
  std::unique_ptr<TduInterruptLogFeeder> ownFeeder_;
  std::list<TduInterruptEntry> timerQueue_;
  std::vector<TduInterruptEntry> defined_;
  std::list<TduInterruptEntry> pending_;
  // The front is the innermost executing interrupt.
  std::deque<TduInterruptEntry> executing_;
  // Newest first.
  std::deque<TduInterruptEntry> expired_;
  int32_t nextSetupId_ = 0;
  int32_t nextForcedId_ = kFirstForcedId;
  TduInterruptLogFeeder* feeder_ = nullptr;
  uint32_t seed_;
  uint32_t range_ = 100;
  TduDriverServices* driver_ = nullptr;
  TduInterruptFactory* factory_ = nullptr;
  TduSimReadWrite* readWrite_ = nullptr;
};
