// Type information objects of classes, and dynamic_cast through them.
struct base { virtual ~base(); int a; };
struct derived : base { int b; };          // one public base at 0: single inheritance
struct tag { int t; };                      // no table: its object is defined where needed
struct tagged : tag, base { };              // two bases (base, dynamic, first at 0; tag at 4)
struct hidden : private base { void f(); }; // a private base is multiple inheritance too
struct remote : base { virtual void key(); }; // its table (and object) belong to another unit
base::~base() { }
void hidden::f() { }

derived* down(base* p) { return dynamic_cast<derived*>(p); }
derived& down_ref(base& r) { return dynamic_cast<derived&>(r); }
void* top(base* p) { return dynamic_cast<void*>(p); }
tagged* across(base* p) { return dynamic_cast<tagged*>(p); }
remote* far(base* p) { return dynamic_cast<remote*>(p); }
