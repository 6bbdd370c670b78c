// Static data members take the target's memory where their class declares them, so their
// addresses can be taken before their definition, and a member of a class with a constructor is
// constructed through its address; a memory the class's declaration writes is kept.
struct Counter {
  Counter() : value(0) {}
  unsigned value;
};

struct Clock {
  static int ticks;
  static Counter counter;
  static int *where();
  static __far int saved;
  static void tick(void *) {}
  // A member written without attributes leaves the pragma before it unused.
#pragma data_alignment = 4
  static int plain;
};

int *Clock::where() { return &ticks; }

int Clock::ticks = 3;
Counter Clock::counter;
__far int Clock::saved = 7;

Counter *counter_address() { return &Clock::counter; }
int saved_value() { return Clock::saved; }
typedef void (*callback)(void *);
callback tick_handler() { return &Clock::tick; }

// The members of a class in a namespace reach the unit's lists with the namespace's own.
namespace hw {
struct Port {
  static int opened;
  int bits;
  int read() { return bits + opened; }
};
int Port::opened = 1;
}

int read_port(hw::Port *port) { return port->read(); }
