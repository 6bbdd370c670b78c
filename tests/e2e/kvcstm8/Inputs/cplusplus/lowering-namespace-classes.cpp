// Classes of a namespace keep their source names while the unit is read, although the
// lowering of member bodies read so far names their bases' fields and tables after the
// classes' external names: a destructor defined after them still names its class. Their
// member functions reach the back end with the namespace's entities.
namespace hw {
class base {
public:
  ~base();
  int x;
};
class derived : public base {
public:
  int f() { return x; }
};
base::~base() {}

class port {
public:
  port() : bits(0) {}
  virtual ~port() = 0;
  virtual int read() const { return bits; }
  int bits;
};
port::~port() {}
}  // namespace hw

int peek(const hw::port *p) { return p->read(); }
int fetch(hw::derived &d) { return d.f(); }
