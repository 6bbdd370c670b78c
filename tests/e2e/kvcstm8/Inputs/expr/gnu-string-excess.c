/* Initializes three-character arrays, alone and inside aggregates, from string literals of various
   lengths. */
char braced[3] = { "abcd" };
struct tag { char s[3]; int k; } t = { "abcdef", 1 };
char rows[2][3] = { "abcd", "ab" };
char exact[3] = { "abc" };
