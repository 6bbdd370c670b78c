/* Checks GNU builtins at compile time, with array bounds that become 1 when the expected value
   holds and -1 otherwise, then uses GNU expressions in function bodies. */
struct P { int x; char c[3]; long y; };
int f(int);
/* With a 16-bit int, the value 1 has 15 zero bits above it. */
int clz_int[__builtin_clz(1) == 15 ? 1 : -1];
int clz_long[__builtin_clzl(1UL) == 31 ? 1 : -1];
int ctz[__builtin_ctz(0x100) == 8 ? 1 : -1];
int popcount_int[__builtin_popcount(0xFFFFu) == 16 ? 1 : -1];
int popcount_long[__builtin_popcountl(0xFFFFFFFFUL) == 32 ? 1 : -1];
/* Bit positions count from 1 here, which leaves 0 to mean that no bit is set. */
int ffs_zero[__builtin_ffs(0) == 0 ? 1 : -1];
int parity[__builtin_parity(7) == 1 ? 1 : -1];
int constant_p[__builtin_constant_p(3) && !__builtin_constant_p(f) ? 1 : -1];
int strlen_literal[__builtin_strlen("abc") == 3 ? 1 : -1];
int abs_value[__builtin_abs(-5) == 5 ? 1 : -1];
/* `x` takes 2 bytes and `c` follows without padding, so `c[2]` lies at 2 + 2 = 4. */
int offset[__builtin_offsetof(struct P, c[2]) == 4 ? 1 : -1];
int compatible[__builtin_types_compatible_p(int, const int) && !__builtin_types_compatible_p(int, long) ? 1 : -1];
/* The operand not chosen has no say in the type: the result stays a char of size 1, not a long. */
int choose[sizeof(__builtin_choose_expr(1, (char)0, 0L)) == 1 ? 1 : -1];
int joined[sizeof("ab" "cd") == 5 ? 1 : -1];
int expected(int v) { if (__builtin_expect(v, 0)) return 1; return ({ int t = f(v); t + 1; }); }
int name_size(void) { return sizeof(__func__) + sizeof(__FUNCTION__) + sizeof(__PRETTY_FUNCTION__); }
int literal(void) { struct P *p = &(struct P){1, "ab", 3}; return p->c[1]; }
/* `__typeof__` only asks for the type of `f(1)`, so no call is made. */
int typed(void) { __typeof__(f(1)) by_call = 1; __typeof__(char) by_type = 2; return sizeof(by_call) + sizeof(by_type); }
