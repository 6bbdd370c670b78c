// Thirty-four hierarchies, each class with a key function defined here, so that every table is
// defined in this unit.
struct A1 { virtual void f(); };
void A1::f() {}
struct A2 { virtual void f(); virtual void g(); virtual ~A2(); };
void A2::f() {}
struct A3 : A1 { void f(); virtual void h(); };
void A3::f() {}
struct A4 : A2 { virtual void k(); };
void A4::k() {}
struct A5 { virtual int v() = 0; virtual void w(); };
void A5::w() {}
struct A6 : A5 { int v(); };
int A6::v() { return 0; }
struct B1 { int b; virtual void p(); };
void B1::p() {}
struct B2 { int c; virtual void q(); virtual void r(); };
void B2::q() {}
struct B3 : B1, B2 { void q(); virtual void s(); };
void B3::q() {}
struct B4 : B1, B2 { void p(); void r(); };
void B4::p() {}
struct B5 : B3 { virtual ~B5(); };
B5::~B5() {}
struct B6 : B1, B2, A1 { void f(); void q(); };
void B6::f() {}
struct C1 { int c; virtual void m(); virtual ~C1(); };
void C1::m() {}
struct C2 : virtual C1 { void m(); };
void C2::m() {}
struct C3 : virtual C1 { int x; virtual void n(); };
void C3::n() {}
struct C4 : C2, C3 { void m(); void n(); };
void C4::m() {}
struct C5 : virtual C2 { virtual void o(); };
void C5::o() {}
struct C6 : virtual C1, virtual B1 { void p(); };
void C6::p() {}
struct C7 : C4 { ~C7(); };
C7::~C7() {}
struct D1 { virtual D1* me(); int d; };
D1* D1::me() { return this; }
struct D2 : B1, D1 { D2* me(); };
D2* D2::me() { return this; }
struct D3 : D2 { D3* me(); };
D3* D3::me() { return this; }
struct D4 : virtual D1 { D4* me(); };
D4* D4::me() { return this; }
struct E1 { virtual void a(); virtual void b(); virtual void c(); virtual void d(); };
void E1::a() {}
struct E2 : E1 { void d(); void b(); virtual void e(); virtual void f(); };
void E2::d() {}
struct E3 : E2, B2 { void a(); void q(); void r(); };
void E3::a() {}
struct F1 { virtual void x() = 0; virtual void y() = 0; virtual ~F1(); };
F1::~F1() {}
struct F2 : F1 { void x(); };
void F2::x() {}
struct F3 : F2 { void y(); };
void F3::y() {}
struct G1 : virtual A1, virtual A2 { void f(); virtual void t(); };
void G1::f() {}
void G1::t() {}
struct G2 : G1, virtual B2 { void q(); };
void G2::q() {}
// C2 holds no data of its own besides what its virtual base holds: C5 shares its table pointer.
char c5_shares_the_pointer_of_c2[sizeof(C5) == 6 ? 1 : -1];
// An empty base at the class's address adds nothing to a table pointer: H2 shares H1's and H8
// H7's. H4's H3 cannot lie where H1's H0 does, so H4 is larger than the pointer and H5 keeps a
// pointer of its own.
struct H0 {};
struct H1 : H0 { virtual void f(); };
void H1::f() {}
struct H2 : virtual H1 { virtual void g(); };
void H2::g() {}
struct H3 : H0 {};
struct H4 : H1, H3 { void f(); };
void H4::f() {}
struct H5 : virtual H4 { virtual void g(); };
void H5::g() {}
struct H6 {};
struct H7 : H6, H3, A1 { void f(); };
void H7::f() {}
struct H8 : virtual H7 { virtual void g(); };
void H8::g() {}
char h2_shares_the_pointer_of_h1[sizeof(H2) == 2 ? 1 : -1];
char h5_has_its_own_pointer[sizeof(H4) == 3 && sizeof(H5) == 5 ? 1 : -1];
char h8_shares_the_pointer_of_h7[sizeof(H8) == 2 ? 1 : -1];
// A zero-width bit field holds no data: I2 shares I1's table pointer.
struct I1 { int : 0; virtual void f(); };
void I1::f() {}
struct I2 : virtual I1 { virtual void g(); };
void I2::g() {}
char i2_shares_the_pointer_of_i1[sizeof(I2) == 2 ? 1 : -1];
