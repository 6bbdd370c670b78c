// A fuzz target for the defined interrupts as the debugger's storage keeps them: the input
// is a "Count" (its first 8 bytes) and "Irq" records of 32-bit words (the rest, records
// separated by the word 0xFFFFFFFF), stored and loaded by an interrupt handler over the
// timer registers of the interrupt tests. What was loaded is saved and loaded by a second
// handler: both must hold the same interrupts.
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"
#include "tests/driver/sim/driver/TimerInterrupts.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRecordEnd = 0xFFFFFFFFu;

void Store(IfPersistentStorage& storage, const uint8_t* data, size_t size) {
  storage.DeleteSection("Interrupts");
  int64_t count = 0;
  std::memcpy(&count, data, sizeof count);
  storage.WriteNumber("Interrupts", "Count", count);
  IfPerOStream record;
  int records = 0;
  for (size_t at = sizeof count; at + 4 <= size; at += 4) {
    uint32_t word = 0;
    std::memcpy(&word, data + at, 4);
    if (word != kRecordEnd) {
      record << word;
      continue;
    }
    storage.WriteStream("Interrupts", "Irq" + std::to_string(records++), record);
    record = IfPerOStream();
  }
  storage.WriteStream("Interrupts", "Irq" + std::to_string(records), record);
}

std::vector<std::string> Held(TduInterruptHandler& handler) {
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  std::vector<std::string> held;
  for (const TduInterruptEntry& entry : setup) {
    const TduInterruptTiming& t = entry.timing;
    held.push_back(entry.source->GetDefinition() + "/" + std::to_string(t.firstActivation) + "/" +
                   std::to_string(t.repeatInterval) + "/" + std::to_string(t.infiniteHold) + "/" +
                   std::to_string(t.holdTime) + "/" + std::to_string(t.probability) + "/" +
                   std::to_string(t.variance) + "/" + std::to_string(t.enabled));
  }
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(int64_t))
    return 0;
  static TdStandaloneCore core;
  static const bool registers = (AddTimerInterruptRegisters(core.Services()), true);
  (void)registers;
  IfPersistentStorage::SetAvailable(true);
  CreateInterruptLogKeeper();
  FakeDriver driver;
  TdBasicInterruptFactory factory{core.Services()};
  TduInterruptHandler loaded;
  if (loaded.Init(&driver, &factory, &core.ReadWrite()) != 0)
    std::abort();
  Store(*IfPersistentStorage::Open("Debug"), data, size);
  if (loaded.LoadSettings()) {
    const std::vector<std::string> held = Held(loaded);
    if (loaded.SaveSettings()) {
      TduInterruptHandler again;
      again.Init(&driver, &factory, &core.ReadWrite());
      if (!again.LoadSettings() || Held(again) != held)
        std::abort();
    }
  }
  DestroyInterruptLogKeeper();
  IfPersistentStorage::SetAvailable(false);
  return 0;
}
