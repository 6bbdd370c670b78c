// Two dynamic classes sharing a virtual base, and a class derived from both, whose
// construction needs tables of its bases laid out within it.
struct Base { virtual int id() { return 0; } int at; };
struct Left : virtual Base { int id() { return 1; } };
struct Right : virtual Base { virtual int side() { return 2; } };
struct Both : Left, Right { int id() { return 3; } };

Left left;
Right right;
Both both;

int pick(Base& b) { return b.id(); }
