// Sizes and member offsets of class hierarchies, as a compiler with the same alignments (1),
// 2-byte pointers and the common class layout gives them: empty bases in every position and
// repeated (a second subobject of one empty type moves on), empty members, virtual bases shared
// and not, primary bases, dynamic classes with and without dynamic bases, members of class type
// at offset 0. Each array has the bound -1 when a size or an offset differs.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// CHECK: Errors: none

// Outside GNU mode the offset is the address of the member of an object at address 0, which
// this compiler folds; the same checks read the same with __builtin_offsetof.
#if defined(__GNUC__)
#define OFFSET(C, m) __builtin_offsetof(C, m)
#else
#define OFFSET(C, m) ((unsigned long)&((C*)0)->m)
#endif

struct E {};
char layout_E[sizeof(E) == 1 ? 1 : -1];
struct F {};
char layout_F[sizeof(F) == 1 ? 1 : -1];
struct G : E {};
char layout_G[sizeof(G) == 1 ? 1 : -1];
struct H : E, F {};
char layout_H[sizeof(H) == 1 ? 1 : -1];
struct A1 : E { char c; };
char layout_A1[sizeof(A1) == 1 && OFFSET(A1, c) == 0 ? 1 : -1];
struct A2 : E { E e; char c; };
char layout_A2[sizeof(A2) == 3 && OFFSET(A2, e) == 1 && OFFSET(A2, c) == 2 ? 1 : -1];
struct A3 : E { G g; };
char layout_A3[sizeof(A3) == 2 && OFFSET(A3, g) == 1 ? 1 : -1];
struct A4 { E e; int i; };
char layout_A4[sizeof(A4) == 3 && OFFSET(A4, e) == 0 && OFFSET(A4, i) == 1 ? 1 : -1];
struct A5 : E, F { int i; };
char layout_A5[sizeof(A5) == 2 && OFFSET(A5, i) == 0 ? 1 : -1];
struct A6 : G, F { char c; };
char layout_A6[sizeof(A6) == 1 && OFFSET(A6, c) == 0 ? 1 : -1];
struct A7 : G { E e; };
char layout_A7[sizeof(A7) == 2 && OFFSET(A7, e) == 1 ? 1 : -1];
struct A8 { int i; E e; };
char layout_A8[sizeof(A8) == 3 && OFFSET(A8, i) == 0 && OFFSET(A8, e) == 2 ? 1 : -1];
struct A9 : E { F f; E e; };
char layout_A9[sizeof(A9) == 2 && OFFSET(A9, f) == 0 && OFFSET(A9, e) == 1 ? 1 : -1];
struct B1 { char c; };
char layout_B1[sizeof(B1) == 1 && OFFSET(B1, c) == 0 ? 1 : -1];
struct B2 : B1 { char d; };
char layout_B2[sizeof(B2) == 2 && OFFSET(B2, d) == 1 ? 1 : -1];
struct B3 : E, B1 { int i; };
char layout_B3[sizeof(B3) == 3 && OFFSET(B3, i) == 1 ? 1 : -1];
struct B4 : B1, E { int i; };
char layout_B4[sizeof(B4) == 3 && OFFSET(B4, i) == 1 ? 1 : -1];
struct B5 { B1 b; E e; };
char layout_B5[sizeof(B5) == 2 && OFFSET(B5, b) == 0 && OFFSET(B5, e) == 1 ? 1 : -1];
struct B6 : B1 { E e; B1 b; };
char layout_B6[sizeof(B6) == 3 && OFFSET(B6, e) == 1 && OFFSET(B6, b) == 2 ? 1 : -1];
struct B7 : E { A1 a; };
char layout_B7[sizeof(B7) == 2 && OFFSET(B7, a) == 1 ? 1 : -1];
struct B8 : A1 { E e; };
char layout_B8[sizeof(B8) == 2 && OFFSET(B8, e) == 1 ? 1 : -1];
struct V1 : virtual E { int i; };
char layout_V1[sizeof(V1) == 4 && OFFSET(V1, i) == 2 ? 1 : -1];
struct V2 : virtual E { char c; };
char layout_V2[sizeof(V2) == 3 && OFFSET(V2, c) == 2 ? 1 : -1];
struct V3 : V1, V2 {};
char layout_V3[sizeof(V3) == 7 ? 1 : -1];
struct V4 : virtual B1 { char c; };
char layout_V4[sizeof(V4) == 4 && OFFSET(V4, c) == 2 ? 1 : -1];
struct V5 : virtual B1 { int i; };
char layout_V5[sizeof(V5) == 5 && OFFSET(V5, i) == 2 ? 1 : -1];
struct V6 : V4, V5 { char d; };
char layout_V6[sizeof(V6) == 9 && OFFSET(V6, d) == 7 ? 1 : -1];
struct V7 : V4, virtual V5 {};
char layout_V7[sizeof(V7) == 8 ? 1 : -1];
struct V8 : virtual V1 { long l; };
char layout_V8[sizeof(V8) == 10 && OFFSET(V8, l) == 2 ? 1 : -1];
struct V9 : B1, virtual B2 { char e; };
char layout_V9[sizeof(V9) == 6 && OFFSET(V9, e) == 3 ? 1 : -1];
struct D1 { virtual void f(); int i; };
char layout_D1[sizeof(D1) == 4 && OFFSET(D1, i) == 2 ? 1 : -1];
struct D2 : D1 { char c; };
char layout_D2[sizeof(D2) == 5 && OFFSET(D2, c) == 4 ? 1 : -1];
struct D3 : B1 { virtual void g(); char c; };
char layout_D3[sizeof(D3) == 4 && OFFSET(D3, c) == 3 ? 1 : -1];
struct D4 : B1, D1 { int j; };
char layout_D4[sizeof(D4) == 7 && OFFSET(D4, j) == 5 ? 1 : -1];
struct D5 : E { virtual void h(); };
char layout_D5[sizeof(D5) == 2 ? 1 : -1];
struct D6 : D1, D5 {};
char layout_D6[sizeof(D6) == 6 ? 1 : -1];
struct D7 : virtual D1 { int k; };
char layout_D7[sizeof(D7) == 8 && OFFSET(D7, k) == 2 ? 1 : -1];
struct D8 : D1, virtual B1 { char m; };
char layout_D8[sizeof(D8) == 6 && OFFSET(D8, m) == 4 ? 1 : -1];
struct D9 { virtual ~D9(); E e; char c; };
char layout_D9[sizeof(D9) == 4 && OFFSET(D9, e) == 2 && OFFSET(D9, c) == 3 ? 1 : -1];
struct N1 { N1(); int i; char c; };
char layout_N1[sizeof(N1) == 3 && OFFSET(N1, i) == 0 && OFFSET(N1, c) == 2 ? 1 : -1];
struct N2 : N1 { char d; };
char layout_N2[sizeof(N2) == 4 && OFFSET(N2, d) == 3 ? 1 : -1];
struct N3 : E { N1 n; };
char layout_N3[sizeof(N3) == 3 && OFFSET(N3, n) == 0 ? 1 : -1];
struct N4 { G g; H h; char c; };
char layout_N4[sizeof(N4) == 3 && OFFSET(N4, g) == 0 && OFFSET(N4, h) == 1 && OFFSET(N4, c) == 2 ? 1 : -1];
struct N5 : H { H h; };
char layout_N5[sizeof(N5) == 2 && OFFSET(N5, h) == 1 ? 1 : -1];
