/* What `aligned` and `packed` do to sizes and alignments (int is 2 bytes, every type is
   byte-aligned on this target); each array has a negative size when a check fails. */
typedef int T8 __attribute__((aligned(8)));
struct Aligned_member { char c; int i __attribute__((aligned(4))); };
struct Packed { char c; long l; } __attribute__((packed));
struct With_typedef { char c; T8 t; };
struct __attribute__((aligned(4))) Aligned_tag { char c; };
struct Trailing { char c; } __attribute__((aligned(2)));
struct Unaligned { char c; int i __attribute__((aligned(0))); };
int check_typedef_size[sizeof(T8) == 2 ? 1 : -1];
int check_typedef_alignment[__alignof__(T8) == 8 ? 1 : -1];
int check_member[sizeof(struct Aligned_member) == 8 ? 1 : -1];
int check_packed[sizeof(struct Packed) == 5 ? 1 : -1];
int check_typedef_member[sizeof(struct With_typedef) == 16 ? 1 : -1];
int check_tag[sizeof(struct Aligned_tag) == 4 ? 1 : -1];
int check_trailing[sizeof(struct Trailing) == 2 ? 1 : -1];
int check_zero[sizeof(struct Unaligned) == 3 ? 1 : -1];
/* Attributes before a member's specifiers belong to each of its declarators. */
struct Shared_aligned { __attribute__((aligned(4))) char a, b; char c; };
struct Shared_packed { char c; __attribute__((packed)) long l, m; };
int check_shared_aligned[sizeof(struct Shared_aligned) == 8 && __builtin_offsetof(struct Shared_aligned, b) == 4 ? 1 : -1];
int check_shared_packed[sizeof(struct Shared_packed) == 9 ? 1 : -1];
