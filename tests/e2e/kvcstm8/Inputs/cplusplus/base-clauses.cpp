// Tries base clauses on a union, with an undeclared name, with an incomplete class and, last, with
// a complete one.
struct Base { int a; };
union U : public Base { int x; };
struct Missing : public Nothing { };
struct Inc;
struct FromInc : public Inc { };
struct Derived : Base { int b; };
