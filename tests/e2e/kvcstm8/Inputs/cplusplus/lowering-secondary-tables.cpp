// Polymorphic bases off the primary chain: their tables follow the class's own in one
// variable, and the functions the class overrides are reached through thunks.
struct sensor { virtual int read(); int raw; };
struct handler { virtual void on_irq(int line); virtual int level() const { return 1; } int count; };
struct port { virtual void set(int v) = 0; };

// channel at 4 in board: its primary base handler shares its table; port lies at 8.
struct channel : handler, port { void set(int v); void on_irq(int line); };
struct board : sensor, channel { int read(); void set(int v); };

struct adc : sensor, handler { int read(); void on_irq(int line); int value; };
// Overrides nothing through adc's handler but level: the on_irq thunk is adc's.
struct fast_adc : adc { int level() const; };

// The key function key() is defined in another unit: the table is not defined here, the
// thunk of the function defined here is.
struct remote : sensor, handler { virtual void key(); void on_irq(int line); };

// A destructor overriding a secondary base's fills two entries there: two thunks.
struct sink { virtual ~sink(); };
struct logger : sensor, sink { ~logger(); };

int sensor::read() { return raw; }
void handler::on_irq(int line) { count += line; }
void channel::set(int v) { count = v; }
void channel::on_irq(int line) { count = line; }
int board::read() { return 7; }
void board::set(int v) { raw = v; }
int adc::read() { return value; }
void adc::on_irq(int line) { value = line; }
int fast_adc::level() const { return 2; }
void remote::on_irq(int line) { raw = line; }
sink::~sink() { }
logger::~logger() { }

board* built() { static board b; return &b; }
int ask(fast_adc* f) { handler* h = f; return h->level(); }
void raise(handler* h) { h->on_irq(3); }
