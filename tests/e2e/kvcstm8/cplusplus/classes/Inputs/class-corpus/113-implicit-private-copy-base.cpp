// expect: Pe330
class B { B(const B&); public: B(); }; struct D : B {}; void f(D& d) { D e(d); }
