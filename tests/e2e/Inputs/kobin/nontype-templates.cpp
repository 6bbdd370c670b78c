// Class templates with non-type parameters: numbers (signed and unsigned, one written as an
// expression), a template mixing a type and a number, and an enum parameter.
template <int N> struct Buffer { char bytes[N]; int size() const { return N; } };
template <class T, unsigned short Count> struct Ring { T slots[Count]; };
template <long D> struct Offset { long get() const { return D; } };
enum Mode { kSlow, kFast };
template <Mode M> struct Clock { int ticks; };

Buffer<4> four;
Buffer<-2 + 10> eight;
Ring<char, 4> ring;
Offset<-3> back;
Clock<kFast> fast;

long sum() { return four.size() + eight.size() + ring.slots[0] + back.get() + fast.ticks; }
