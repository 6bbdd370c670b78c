// expect: Pe330
class B { B(); }; struct D : B {}; D d;
