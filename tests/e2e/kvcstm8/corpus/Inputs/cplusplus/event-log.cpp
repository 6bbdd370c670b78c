/* A fault log kept in RAM for a service tool, written as C++ without classes: nested namespaces
   for the log and its levels, POD records in a ring, an interrupt entry point with C linkage
   that records into it, overloads for logging a code alone or with a value, a default argument
   for the level, bool queries, and a using-directive in the routine that drains the log. */
#include <stdint.h>

namespace diag {
namespace level {
enum Level { DEBUG, INFO, WARNING, FAULT };
}

struct Record {
  uint16_t timestamp;
  uint8_t code;
  uint8_t level;
  int16_t value;
};

enum { CAPACITY = 8 };

Record ring[CAPACITY];
uint8_t head;
uint8_t count;
uint16_t now;

void log(uint8_t code, int16_t value, level::Level severity = level::INFO) {
  Record *slot = &ring[(uint8_t)(head + count) % CAPACITY];
  slot->timestamp = now;
  slot->code = code;
  slot->level = (uint8_t)severity;
  slot->value = value;
  if (count < CAPACITY)
    ++count;
  else
    head = (uint8_t)((head + 1) % CAPACITY);
}

void log(uint8_t code) { log(code, 0, level::DEBUG); }

bool hasFaults() {
  for (uint8_t i = 0; i < count; ++i)
    if (ring[(uint8_t)(head + i) % CAPACITY].level == level::FAULT)
      return true;
  return false;
}
} // namespace diag

extern "C" void TIM4_UPD_OVF_IRQHandler(void) {
  ++diag::now;
  if ((diag::now & 0x3FFu) == 0)
    diag::log(0x10);
}

static uint8_t drain(uint8_t *codes, uint8_t room) {
  using namespace diag;
  uint8_t taken = 0;
  while (count != 0 && taken < room) {
    codes[taken++] = ring[head].code;
    head = (uint8_t)((head + 1) % CAPACITY);
    --count;
  }
  return taken;
}

int main() {
  diag::log(0x21, -5);
  diag::log(0x22, 900, diag::level::FAULT);
  for (uint16_t i = 0; i < 2048; ++i)
    TIM4_UPD_OVF_IRQHandler();
  uint8_t codes[4];
  bool faulted = diag::hasFaults();
  return faulted && drain(codes, 4) == 4 && codes[0] == 0x21 ? 0 : 1;
}
