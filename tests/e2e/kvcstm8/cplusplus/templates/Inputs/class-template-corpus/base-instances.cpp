// A class derived from an instance, and an instance derived from its parameter: laid out as
// the plain classes written out.
template<class T> struct Base { T b; };
struct Derived : Base<int> { char d; };
template<class T> struct On : T { char extra; };
struct Empty { };
struct PlainBase { int b; };
struct PlainDerived : PlainBase { char d; };
struct PlainLong { long b; };
struct PlainOn : PlainLong { char extra; };
typedef char d_size[sizeof(Derived) == sizeof(PlainDerived) ? 1 : -1];
typedef char on_size[sizeof(On<Empty>) == 1 ? 1 : -1];
typedef char on_base[sizeof(On<Base<long> >) == sizeof(PlainOn) ? 1 : -1];
