// Classes without constructors of their own whose members need construction: the compiler
// defines their default constructors where they are first used.
struct Counter {
  Counter() : ticks(0) {}
  int ticks;
};

struct Channel {
  Counter sent;
  int id;
};

struct Link {
  Channel channels[2];
  Counter errors;
};

int first_id() {
  Channel channel;
  return channel.id;
}

int link_errors() {
  Link link;
  return link.errors.ticks;
}

// A class with a table pointer copies by a constructor: the compiler's sets the pointer and
// copies the members bit-wise.
struct Sensor {
  virtual int read();
  int id;
  char name[3];
};

int copy_id(Sensor& sensor) {
  Sensor copy(sensor);
  return copy.id;
}

// A base or member whose class has a copy constructor of its own is copied by it, given the
// same part of the source; the rest is copied bit-wise.
struct Journal {
  Journal();
  Journal(const Journal& other);
  int entries;
};

struct Device {
  Device();
  Device(Device& other);
};

struct Logger : Journal {
  int level;
  Device device;
};

int copy_level(Logger& logger) {
  Logger copy(logger);
  return copy.level;
}

// A copy constructor whose later parameters have default arguments (read at its class's end)
// is one: the compiler's copy constructor calls it with those arguments.
struct Trace {
  Trace();
  Trace(const Trace& other, int depth = 3);
  int depth;
};

struct Span {
  Trace trace;
  int length;
};

int copy_length(Span& span) {
  Span copy(span);
  return copy.length;
}
