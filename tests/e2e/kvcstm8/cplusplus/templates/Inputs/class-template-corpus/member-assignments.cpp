// Member types checked through assignments: a reference member and a pointer member.
template<class T> struct Ref { T& r; T* p; };
int g;
Ref<int> r = { g, &g };
void f() { int* q = r.p; int& s = r.r; s = *q; }
