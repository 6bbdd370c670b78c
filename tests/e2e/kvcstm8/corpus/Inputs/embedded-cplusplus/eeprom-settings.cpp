/* Device settings kept in data EEPROM: a settings record with a checksum, a store class with
   two constructors (factory defaults or a given record), whole-record assignment and
   comparison, a table of defaults per board revision, and unlocking the EEPROM through its
   key register before a write. */
#include <stdint.h>

#define FLASH_DUKR (*(volatile uint8_t *)0x5064)
#define FLASH_IAPSR (*(volatile uint8_t *)0x505F)

struct Settings {
  uint16_t baud;
  uint8_t address;
  uint8_t contrast;
  int16_t offset;
  uint8_t checksum;
};

static uint8_t checksumOf(const Settings &s) {
  const uint8_t *bytes = (const uint8_t *)&s;
  uint8_t sum = 0;
  for (uint8_t i = 0; i < sizeof(Settings) - 1; ++i)
    sum = (uint8_t)(sum + bytes[i]);
  return (uint8_t)~sum;
}

static const Settings defaults[] = {
    {9600, 1, 40, 0, 0},
    {19200, 1, 48, -12, 0},
};

class SettingsStore {
public:
  SettingsStore() : current_(defaults[0]), dirty_(false) { seal(); }
  SettingsStore(const Settings &initial) : current_(initial), dirty_(false) { seal(); }

  const Settings &current() const { return current_; }
  bool valid() const { return checksumOf(current_) == current_.checksum; }

  void set(const Settings &next) {
    Settings sealed = next;
    sealed.checksum = checksumOf(sealed);
    if (same(sealed, current_))
      return;
    current_ = sealed;
    dirty_ = true;
  }

  bool save(Settings *eeprom) {
    if (!dirty_)
      return false;
    FLASH_DUKR = 0xAE;
    FLASH_DUKR = 0x56;
    while ((FLASH_IAPSR & 0x08) == 0) {
    }
    *eeprom = current_;
    FLASH_IAPSR &= (uint8_t)~0x08;
    dirty_ = false;
    return true;
  }

private:
  static bool same(const Settings &a, const Settings &b) {
    return a.baud == b.baud && a.address == b.address && a.contrast == b.contrast && a.offset == b.offset;
  }
  void seal() { current_.checksum = checksumOf(current_); }

  Settings current_;
  bool dirty_;
};

Settings stored;

int main() {
  SettingsStore store(defaults[1]);
  Settings changed = store.current();
  changed.contrast = 52;
  store.set(changed);
  bool saved = store.save(&stored);
  return saved && store.valid() && stored.contrast == 52 ? 0 : 1;
}
