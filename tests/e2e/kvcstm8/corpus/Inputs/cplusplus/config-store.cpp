/* A key-value store for device settings: records kept in a namespace-scope table, typed getters
   and setters overloaded on the value type (integers, flags, short texts) with default values
   given as default arguments, enumerations with explicit values converted by static_cast, a
   checksum over the records' bytes through reinterpret_cast, helpers in an anonymous namespace,
   and a const view that reads through references to const. */
#include <stdint.h>

namespace settings {

enum Kind { Empty = 0, Integer = 1, Flag = 2, Text = 3 };
enum Key { BaudRate = 10, DeviceName = 11, Verbose = 12, Threshold = 13 };

// kind says which union member is valid, so readers must match it before touching value. A record
// whose kind is Empty may still hold an old key and value.
struct Record {
  uint8_t key;
  uint8_t kind;
  union {
    int32_t integer;
    bool flag;
    char text[8];
  } value;
};

const uint8_t Capacity = 6;

class Store {
public:
  // Only kind is set here; key and value stay unset until slot() claims the record, which is why
  // searches test kind before relying on key.
  Store() : used_(0) {
    for (uint8_t i = 0; i < Capacity; ++i)
      records_[i].kind = Empty;
  }

  bool set(Key key, int32_t value) {
    Record *r = slot(key, Integer);
    if (!r)
      return false;
    r->value.integer = value;
    return true;
  }
  bool set(Key key, bool value) {
    Record *r = slot(key, Flag);
    if (!r)
      return false;
    r->value.flag = value;
    return true;
  }
  // Keeps at most seven characters plus the terminator, so "sensor-node-7" is stored as "sensor-".
  bool set(Key key, const char *value) {
    Record *r = slot(key, Text);
    if (!r)
      return false;
    uint8_t i = 0;
    for (; i + 1u < sizeof r->value.text && value[i] != '\0'; ++i)
      r->value.text[i] = value[i];
    r->value.text[i] = '\0';
    return true;
  }

  // A call without a fallback always lands here, because the bool overload has no default. With a
  // fallback, its type selects the kind searched for.
  int32_t get(Key key, int32_t fallback = 0) const {
    const Record *r = find(key, Integer);
    return r ? r->value.integer : fallback;
  }
  bool get(Key key, bool fallback) const {
    const Record *r = find(key, Flag);
    return r ? r->value.flag : fallback;
  }
  // The result points into the record itself, so a later set() or erase() of the same key affects
  // what the caller sees.
  const char *text(Key key, const char *fallback = "") const {
    const Record *r = find(key, Text);
    return r ? r->value.text : fallback;
  }

  bool erase(Key key) {
    for (uint8_t i = 0; i < Capacity; ++i)
      if (records_[i].kind != Empty && records_[i].key == static_cast<uint8_t>(key)) {
        records_[i].kind = Empty;
        --used_;
        return true;
      }
    return false;
  }
  uint8_t used() const { return used_; }
  const Record &record(uint8_t i) const { return records_[i]; }

private:
  const Record *find(Key key, Kind kind) const {
    for (uint8_t i = 0; i < Capacity; ++i) {
      const Record &r = records_[i];
      if (r.kind == static_cast<uint8_t>(kind) && r.key == static_cast<uint8_t>(key))
        return &r;
    }
    return 0;
  }
  // Finds the record for a key whatever its kind and retags it, so a key never occupies two
  // records. Returns null only when the key is new and no record is Empty.
  Record *slot(Key key, Kind kind) {
    Record *free = 0;
    for (uint8_t i = 0; i < Capacity; ++i) {
      Record &r = records_[i];
      if (r.kind != Empty && r.key == static_cast<uint8_t>(key)) {
        r.kind = static_cast<uint8_t>(kind);
        return &r;
      }
      // The first hole is only remembered, since erase() can leave one ahead of the record that
      // already holds the key; claiming it at once would duplicate the key.
      if (r.kind == Empty && free == 0)
        free = &r;
    }
    if (free == 0)
      return 0;
    free->key = static_cast<uint8_t>(key);
    free->kind = static_cast<uint8_t>(kind);
    ++used_;
    return free;
  }

  Record records_[Capacity];
  uint8_t used_;
};

}

namespace {

// Both sums stay below 255 after each step, so the additions fit 16 bits. Bytes 1, 2 give a = 3
// and b = 4, hence 0x0403.
uint16_t fletcher(const uint8_t *bytes, uint16_t length) {
  uint16_t a = 0, b = 0;
  for (uint16_t i = 0; i < length; ++i) {
    a = static_cast<uint16_t>((a + bytes[i]) % 255);
    b = static_cast<uint16_t>((b + a) % 255);
  }
  return static_cast<uint16_t>((b << 8) | a);
}

// XOR makes the result independent of which slot each record occupies.
uint16_t checksum(const settings::Store &store) {
  uint16_t sum = 0;
  for (uint8_t i = 0; i < settings::Capacity; ++i) {
    const settings::Record &r = store.record(i);
    if (r.kind != settings::Empty)
      sum = static_cast<uint16_t>(sum ^ fletcher(reinterpret_cast<const uint8_t *>(&r), sizeof r));
  }
  return sum;
}

bool same(const char *a, const char *b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  // Equal only if both strings ended together; a mere prefix leaves a terminator against a
  // character.
  return *a == *b;
}

}

int main() {
  using settings::Store;
  Store store;
  if (store.get(settings::BaudRate) != 0 || store.get(settings::BaudRate, static_cast<int32_t>(9600)) != 9600)
    return 1;
  store.set(settings::BaudRate, static_cast<int32_t>(115200));
  store.set(settings::Verbose, true);
  store.set(settings::DeviceName, "sensor-node-7");
  if (store.get(settings::BaudRate) != 115200 || !store.get(settings::Verbose, false))
    return 2;
  if (!same(store.text(settings::DeviceName), "sensor-") || !same(store.text(settings::Threshold, "none"), "none"))
    return 3;

  uint16_t before = checksum(store);
  store.set(settings::Verbose, false);
  if (checksum(store) == before || store.used() != 3)
    return 4;
  // Retags the flag as an integer, so the bool getter finds nothing and returns its fallback while
  // the integer getter returns 2.
  store.set(settings::Verbose, static_cast<int32_t>(2));
  if (store.get(settings::Verbose, true) != true || store.get(settings::Verbose) != 2)
    return 5;
  return store.erase(settings::BaudRate) && !store.erase(settings::BaudRate) && store.used() == 2 ? 0 : 6;
}
