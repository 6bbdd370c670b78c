// Interrupt sources' shared data, the process-wide serial numbers, and definition lines.
#include "driver/sim/core/TduInterrupt.h"

#include <atomic>

namespace {

// Serial numbers tell the handler which entries are instances of one source; they only grow.
std::atomic<uint32_t> nextSerial{4096};

}  // namespace

TduInterrupt::TduInterrupt(std::string definition, std::string name, uint32_t priority, uint32_t vector)
    : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)),
      definition_(std::move(definition)),
      name_(std::move(name)),
      priority_(priority),
      vector_(vector) {}

uint32_t TduInterrupt::PeekNextSerial() { return nextSerial.load(std::memory_order_relaxed); }

TduInterruptType::TduInterruptType(std::string text) : text_(std::move(text)) {
  const auto start = text_.find_first_not_of(" \t\r\n\f\v");
  if (start == std::string::npos)
    return;
  const auto end = text_.find_first_of(" \t\r\n\f\v", start);
  name_ = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int TduInterruptList::SetParameters(size_t index, const std::string& parameters) {
  if (index >= types_.size())
    return -1;
  types_[index].SetParameters(parameters);
  return 0;
}
