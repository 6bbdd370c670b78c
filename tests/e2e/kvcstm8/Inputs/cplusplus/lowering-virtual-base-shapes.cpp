// Hierarchies that mix repeated, shared and nearly empty bases.

// C1 twice (in the virtual base C3 and as C5's primary base); the virtual V is C1's nearly
// empty primary base and shares the table of the C1 at 0.
struct V { virtual int h() { return 0; } };
struct C1 : virtual V { int m1; };
struct C3 : C1 { int m3; };
struct C5 : virtual C3, C1 { };

// E0 is both E2's non-virtual primary base and (as E1's nearly empty primary base) a virtual
// base; in E5 only the non-virtual E0 lies on E2's primary chain.
struct E0 { virtual int f() { return 0; } };
struct E1 : virtual E0 { };
struct E2 : E0, virtual E1 { };
struct E5 : virtual E2 { int m5; };

// G4 overrides G0::h above the virtual base G3, whose table has no entry for it (G0 is a
// virtual base of G1, and G1 is not G3's primary base): the thunk reads G0's table.
struct G0 { virtual int h() { return 0; } };
struct G1 : virtual G0 { int m1; };
struct G2 { virtual int f() { return 2; } };
struct G3 : G2, G1 { int m3; };
struct G4 : virtual G3 { int m4; virtual int h() { return 4; } G4() {} };

// H2 is a virtual base of H4 and a non-virtual one inside the virtual H3: the complete-object
// constructor builds the virtual bases of the virtual one.
struct H0 { int m0; virtual int g() { return 0; } virtual ~H0() {} };
struct H1 : virtual H0 { int m1; virtual int g() { return 1; } };
struct H2 : H1 { int m2; virtual ~H2() {} };
struct H3 : H2, virtual H1, H0 { virtual int h() { return 3; } };
struct H4 : virtual H3, virtual H2 { int m4; };

// NN holds two table pointers (NA's and NB's), so it is not nearly empty: ND does not share its
// table pointer and keeps one of its own, with NN after ND's data.
struct NA { virtual int a() { return 1; } };
struct NB { virtual int b() { return 2; } };
struct NN : NA, NB { };
struct ND : virtual NN { int d; };

int use() {
  ND n;
  C5 c;
  E5 e;
  G4 g;
  H4 h;
  return 0;
}
