/* Bit-fields in containers of their declared types (a field that does not fit the open
   container, or one of another size, opens a new one; a zero-width field closes it), and
   objects too large for the target: one message for each struct, however many members pass
   the limit. */
#define offsetof(type, member) ((unsigned)&((type *)0)->member)
struct Same { unsigned a : 3; unsigned b : 6; };
struct Bytes { unsigned char a : 7; unsigned char b : 1; unsigned char c : 1; };
struct Narrower { unsigned a : 3; unsigned char b : 2; };
struct Wider { unsigned char a : 3; unsigned b : 6; };
struct Between { char c; unsigned a : 4; char d; };
struct Overflowing { unsigned a : 15; unsigned b : 2; };
struct Closed { unsigned a : 4; unsigned : 0; unsigned b : 4; };
struct Long { unsigned long a : 20; unsigned b : 10; };
static_assert(sizeof(struct Same) == 2, "Same");
static_assert(sizeof(struct Bytes) == 2, "Bytes");
static_assert(sizeof(struct Narrower) == 3, "Narrower");
static_assert(sizeof(struct Wider) == 3, "Wider");
static_assert(sizeof(struct Between) == 4 && offsetof(struct Between, d) == 3, "Between");
static_assert(sizeof(struct Overflowing) == 4, "Overflowing");
static_assert(sizeof(struct Closed) == 4, "Closed");
static_assert(sizeof(struct Long) == 6, "Long");

struct Fits { char a[32767]; };
struct TooLarge { char a[20000]; char b[20000]; char c[20000]; int after; };
struct OneByteOver { char a[32767]; char b; };
union Overlaid { char a[30000]; long b[8000]; };
