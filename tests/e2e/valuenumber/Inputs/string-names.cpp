/* Routines that share strcmp's name without being the C library's: a class member and a
   namespace routine of C++ linkage compare however they like. Only the C routine folds. */
extern "C" int strcmp(const char *a, const char *b);
struct S {
  static int strcmp(const char *a, const char *b);
};
namespace n {
int strcmp(const char *a, const char *b);
}

const char abc[] = "abc";

int library(void) { return strcmp(abc, abc) + 7; }
int member(void) { return S::strcmp(abc, abc) + 7; }
int in_namespace(void) { return n::strcmp(abc, abc) + 7; }
