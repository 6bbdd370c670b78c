extern "C" {
  int from_c;
}
// Without braces the linkage specification acts like extern, so this only declares; from_c above,
// inside braces, is a definition.
extern "C++" int from_cpp;
extern "Pascal" int other;
int &r;
extern int &er;
const int c;
extern const int ec;
int plain;
