/* A field-bus node's object dictionary: entries of a small hierarchy (a read-only constant, a
   variable with limits, a write-through mapping to a register callback) registered by index
   and subindex, SDO-style reads and writes that throw an abort code the server turns into its
   answer, the entries made with new[] and new and released with delete[] and delete, a function
   object that visits entries, and a local static dictionary shared by the accessors. */
#include <stddef.h>
#include <stdint.h>

namespace dict {

// Serves reads and writes of values addressed by index and subindex, turning every refusal into a
// returned code. A call to download or upload goes through node() to Dictionary::find, then to the
// virtual read or write of the entry found. Failures travel as a thrown AbortError and stop at
// those two functions, so their callers only compare codes. Entries have to be added to the shared
// dictionary before they can be reached, and from then on it owns them.
enum Abort {
  noAbort = 0,
  notFound = 0x0602,
  readOnly = 0x0601,
  outOfRange = 0x0609,
  wrongLength = 0x0607
};

struct AbortError {
  explicit AbortError(Abort c) : code(c) {}
  Abort code;
};

// Entries are deleted through Entry pointers, so the virtual destructor is what lets the derived
// part be destroyed too.
class Entry {
public:
  Entry(uint16_t index, uint8_t sub) : index_(index), sub_(sub) {}
  virtual ~Entry() {}
  uint16_t index() const { return index_; }
  uint8_t sub() const { return sub_; }
  bool is(uint16_t index, uint8_t sub) const { return index_ == index && sub_ == sub; }
  virtual uint32_t read() const = 0;
  // Refusing is the default: a derived class that doesn't override write, such as Constant,
  // reports readOnly whatever the value or length.
  virtual void write(uint32_t, uint8_t) { throw AbortError(readOnly); }

private:
  uint16_t index_;
  uint8_t sub_;
};

class Constant : public Entry {
public:
  Constant(uint16_t index, uint8_t sub, uint32_t value) : Entry(index, sub), value_(value) {}
  virtual uint32_t read() const { return value_; }

private:
  uint32_t value_;
};

class Variable : public Entry {
public:
  // The value starts at low, so a read before the first write already lies within the limits.
  Variable(uint16_t index, uint8_t sub, uint8_t length = 2, uint32_t low = 0, uint32_t high = 0xFFFF)
      : Entry(index, sub), value_(low), length_(length), low_(low), high_(high) {}
  virtual uint32_t read() const { return value_; }
  virtual void write(uint32_t value, uint8_t length) {
    // Length is checked before range, and nothing is stored until both pass. With length 2 and
    // limits 0 to 10000, writing 5 with length 4 gives wrongLength, while 50000 with length 2
    // gives outOfRange and keeps the old value.
    if (length != length_)
      throw AbortError(wrongLength);
    if (value < low_ || value > high_)
      throw AbortError(outOfRange);
    value_ = value;
  }

private:
  uint32_t value_;
  uint8_t length_;
  uint32_t low_;
  uint32_t high_;
};

typedef void (*RegisterWriter)(uint8_t value);

class Mapped : public Variable {
public:
  Mapped(uint16_t index, uint8_t sub, RegisterWriter writer) : Variable(index, sub, 1, 0, 255), writer_(writer) {}
  virtual void write(uint32_t value, uint8_t length) {
    // The base call must come first: if it throws, the callback never runs. Its limit of 255 also
    // means the cast below loses no bits.
    Variable::write(value, length);
    writer_((uint8_t)value);
  }

private:
  RegisterWriter writer_;
};

class Dictionary {
public:
  Dictionary() : count_(0) {}
  ~Dictionary() {
    for (uint8_t i = 0; i < count_; ++i)
      delete entries_[i];
  }

  // Takes ownership in both cases. When all 12 slots are used the entry is deleted at once, so the
  // caller must not rely on its pointer after the call.
  void add(Entry *entry) {
    if (count_ < capacity)
      entries_[count_++] = entry;
    else
      delete entry;
  }

  // The first match wins, so a second entry with the same index and subindex is never returned,
  // though visit still reaches it.
  Entry &find(uint16_t index, uint8_t sub) {
    for (uint8_t i = 0; i < count_; ++i)
      if (entries_[i]->is(index, sub))
        return *entries_[i];
    throw AbortError(notFound);
  }

  void visit(class Visitor &visitor) const;

  uint8_t size() const { return count_; }

private:
  enum { capacity = 12 };
  Entry *entries_[capacity];
  uint8_t count_;
};

class Visitor {
public:
  Visitor() : sum_(0), visited_(0) {}
  void operator()(const Entry &entry) {
    sum_ += entry.read();
    ++visited_;
  }
  uint32_t sum() const { return sum_; }
  uint8_t visited() const { return visited_; }

private:
  uint32_t sum_;
  uint8_t visited_;
};

void Dictionary::visit(Visitor &visitor) const {
  for (uint8_t i = 0; i < count_; ++i)
    visitor(*entries_[i]);
}

// The dictionary is constructed on the first call and destroyed at program exit, which deletes its
// entries.
Dictionary &node() {
  static Dictionary dictionary;
  return dictionary;
}

Abort download(uint16_t index, uint8_t sub, uint32_t value, uint8_t length) {
  try {
    node().find(index, sub).write(value, length);
    return noAbort;
  } catch (const AbortError &error) {
    return error.code;
  }
}

Abort upload(uint16_t index, uint8_t sub, uint32_t &value) {
  try {
    // The assignment happens only after find and read have both returned, so on an abort the
    // caller's value is unchanged.
    value = node().find(index, sub).read();
  } catch (const AbortError &error) {
    return error.code;
  }
  return noAbort;
}

} // namespace dict

/* A process-data mapping: which entries a frame carries, in order. */
struct Mapping {
  Mapping() : index(0), sub(0), bits(0) {}
  ~Mapping() { ++released; }
  uint16_t index;
  uint8_t sub;
  uint8_t bits;
  static uint8_t released;
};
uint8_t Mapping::released = 0;

static uint8_t ledRegister = 0;
void writeLeds(uint8_t value) { ledRegister = value; }

int main() {
  using dict::node;
  node().add(new dict::Constant(0x1000, 0, 0x00020192UL));
  node().add(new dict::Variable(0x1017, 0, 2, 0, 10000));
  node().add(new dict::Mapped(0x6200, 1, writeLeds));
  Mapping *frame = new Mapping[3];
  frame[0].index = 0x6200;
  frame[0].sub = 1;
  frame[0].bits = 8;
  // Sums elements that were never assigned, so it is 0 only if new[] ran the constructor on them;
  // it has to be read before delete[].
  uint8_t unused = (uint8_t)(frame[1].bits + frame[2].bits);
  delete[] frame;

  int faults = 0;
  faults += dict::download(0x1017, 0, 500, 2) == dict::noAbort ? 0 : 1;
  faults += dict::download(0x1017, 0, 50000, 2) == dict::outOfRange ? 0 : 1;
  faults += dict::download(0x1017, 0, 5, 4) == dict::wrongLength ? 0 : 1;
  faults += dict::download(0x1000, 0, 1, 4) == dict::readOnly ? 0 : 1;
  faults += dict::download(0x6200, 1, 0xA5, 1) == dict::noAbort ? 0 : 1;
  uint32_t value = 0;
  faults += dict::upload(0x2000, 0, value) == dict::notFound ? 0 : 1;
  faults += dict::upload(0x1017, 0, value) == dict::noAbort && value == 500 ? 0 : 1;

  dict::Visitor visitor;
  node().visit(visitor);
  // The count of 3 shows that delete[] ran the destructor once per array element.
  return faults == 0 && unused == 0 && Mapping::released == 3 && ledRegister == 0xA5 && visitor.visited() == 3 ? 0 : 1;
}
