// expect: accept
struct B { virtual ~B() = 0; }; B::~B() {} struct D : B {}; D d;
