// Nontype parameters of each integer kind, of bool and of an enumeration, in bounds.
template<char C> struct A1 { char a[C]; }; typedef char k1[sizeof(A1<3>) == 3 ? 1 : -1];
template<signed char C> struct A2 { char a[C]; }; typedef char k2[sizeof(A2<3>) == 3 ? 1 : -1];
// 200 does not fit an 8-bit signed char, so the bound is right only if the argument keeps its
// unsigned value; read as signed it would be negative.
template<unsigned char C> struct A3 { char a[C]; }; typedef char k3[sizeof(A3<200>) == 200 ? 1 : -1];
template<short C> struct A4 { char a[C]; }; typedef char k4[sizeof(A4<3>) == 3 ? 1 : -1];
template<unsigned short C> struct A5 { char a[C]; }; typedef char k5[sizeof(A5<3>) == 3 ? 1 : -1];
template<int C> struct A6 { char a[C]; }; typedef char k6[sizeof(A6<3>) == 3 ? 1 : -1];
template<unsigned C> struct A7 { char a[C]; }; typedef char k7[sizeof(A7<3>) == 3 ? 1 : -1];
template<long C> struct A8 { char a[C]; }; typedef char k8[sizeof(A8<3>) == 3 ? 1 : -1];
template<unsigned long C> struct A9 { char a[C]; }; typedef char k9[sizeof(A9<3>) == 3 ? 1 : -1];
// The two values of B give different sizes, so the check fails if true is lost.
template<bool B> struct Bb { char a[B ? 2 : 1]; }; typedef char kb[sizeof(Bb<true>) == 2 ? 1 : -1];
// e2 is 2, which gives a bound of 3; the + 1 keeps e0 from asking for an empty array.
enum E { e0, e1, e2 }; template<E V> struct En { char a[V + 1]; }; typedef char ke[sizeof(En<e2>) == 3 ? 1 : -1];
