// expect: accept
struct V { V(); }; struct A : virtual V {}; struct B : A {}; B b;
