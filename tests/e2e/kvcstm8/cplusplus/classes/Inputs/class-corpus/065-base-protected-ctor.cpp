// expect: accept
class B { protected: B(); }; struct D : B {}; D d;
