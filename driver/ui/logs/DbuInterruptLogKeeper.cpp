// The process's interrupt log keeper.
#include "driver/ui/logs/DbuInterruptLogKeeper.h"

#include <memory>

namespace {

std::unique_ptr<DbuInterruptLogKeeper>& Keeper() {
  static std::unique_ptr<DbuInterruptLogKeeper> keeper;
  return keeper;
}

}  // namespace

DbuInterruptLogKeeper* DbuInterruptLogKeeper::Instance() { return Keeper().get(); }
void DbuInterruptLogKeeper::Create() { Keeper() = std::make_unique<DbuInterruptLogKeeper>(); }
void DbuInterruptLogKeeper::Delete() { Keeper().reset(); }

void InterruptLogAddRecord(const DbuInterruptLogRecord& record) {
  if (DbuInterruptLogKeeper* keeper = DbuInterruptLogKeeper::Instance())
    keeper->AddRecord(record);
}

void InterruptLogRegisterName(int32_t id, const std::string& name) {
  if (DbuInterruptLogKeeper* keeper = DbuInterruptLogKeeper::Instance())
    keeper->RegisterName(id, name);
}

void InterruptLogReset() {
  if (DbuInterruptLogKeeper* keeper = DbuInterruptLogKeeper::Instance())
    keeper->Reset();
}
