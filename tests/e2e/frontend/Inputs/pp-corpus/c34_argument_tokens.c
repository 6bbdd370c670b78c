/* Arguments expanded on their own stay preprocessing tokens: a number joined from two of
   them (a sign after p belongs to the number), a "#" passed through a macro, and the
   standard's hash_hash example. */
#define GLUE2(A, B) A ## B
#define CONCAT2(A, B) GLUE2(A, B)
double d = CONCAT2(1E, 3);
double h = CONCAT2(0x, 1p-2);
#define ID(x) x
#define STR_(x) #x
#define STR(x) STR_(x)
const char *s = STR(ID(#));
#define hash_hash # ## #
#define mkstr(a) # a
#define in_between(a) mkstr(a)
#define join(c, d) in_between(c hash_hash d)
char p[] = join(x, y);
