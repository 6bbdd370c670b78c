// A class declared in a class or namespace may be defined outside it under its qualified name;
// its members see the names of the scope it belongs to. A qualified name that names no class
// there is 135. Among a class's members the qualifier may only name that class (427, defined in
// place); another scope's class cannot be defined there (551), and the enclosing class is still
// completed with its member bodies read.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

namespace hw { class Port; struct Pin; }
class hw::Port {
public:
  int read() const { return base + offset; }
  static const int offset = 1;
  int base;
};
struct hw::Pin { Port* port; };

class Driver {
public:
  class Channel;
  struct Bus { struct Line; };
  typedef unsigned char Count;
  static const Count channels = 3;
};
class Driver::Channel {
public:
  Count values[channels];
  Count first() const { return values[0]; }
};
struct Driver::Bus::Line { Count level; };
char channel_size[sizeof(Driver::Channel) == 3 ? 1 : -1];
char line_size[sizeof(Driver::Bus::Line) == 1 ? 1 : -1];

int sample(hw::Port& port, hw::Pin& pin, Driver::Channel& channel) {
  return port.read() + pin.port->base + channel.first();
}

class Driver::Missing {};
// CHECK: qualified-class-heads.cpp",[[#@LINE-1]]  Error[Pe135]: class "Driver" has no member "Missing"
// CHECK: qualified-class-heads.cpp",[[#@LINE-2]]  Warning[Pe064]: declaration does not declare anything

class Frame {
  class Header;
  int size() const { return 4; }
  class Frame::Header { public: int length() const { return 2; } };
  // CHECK: qualified-class-heads.cpp",[[#@LINE-1]]  Warning[Pe427]: qualified name is not allowed in member declaration
  Header header;
public:
  int total() const { return size() + header.length(); }
};

namespace hw { struct Wire; }
struct Panel { struct Key; };
class Decoder {
  int state() const { return 0; }
  struct Panel::Key { int other; };
  // CHECK: qualified-class-heads.cpp",[[#@LINE-1]]  Error[Pe551]: class "Panel::Key" cannot be defined in the current scope
  struct hw::Wire { int other; };
  // CHECK: qualified-class-heads.cpp",[[#@LINE-1]]  Error[Pe551]: class "hw::Wire" cannot be defined in the current scope
public:
  int next() const { return state() + 1; }
};
int decoded(Frame& frame, Decoder& decoder) { return frame.total() + decoder.next() + frame.undeclared; }
// CHECK: qualified-class-heads.cpp",[[#@LINE-1]]  Error[Pe135]: class "Frame" has no member "undeclared"
