/* Stringizing escapes quotes and backslashes of literals only. */
#define S(x) #x
S("a\"b") S('\'') S(a\b) S("\\") S(  spaced   out  ) S(L"w") S('"')
