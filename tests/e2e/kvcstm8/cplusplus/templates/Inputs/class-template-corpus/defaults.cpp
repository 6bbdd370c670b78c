// A default argument naming an earlier parameter.
template<class T, class U = T*> struct Pair { T first; U second; };
struct Plain { char first; char* second; };
Pair<char> p;
typedef char size_check[sizeof(p) == sizeof(Plain) ? 1 : -1];
void f() { char c = 0; p.second = &c; p.first = *p.second; }
