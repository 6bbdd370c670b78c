/* GNU C++: `packed` after a class body has no effect on a class holding a member of a non-POD
   class (each such member is warned about); a POD member leaves it packed. Bit fields show it:
   in a packed class they follow one another, otherwise each type opens its own container.
   Each array has a negative size when a check fails. */
struct NonPod { NonPod() : x(0) {} char x; };
struct Pod { char y; };
typedef NonPod NonPodName;
struct Packed { unsigned char a : 4; unsigned b : 6; Pod p; } __attribute__((packed));
struct Unpacked { unsigned char a : 4; unsigned b : 6; NonPod n; Pod p; NonPodName m; } __attribute__((packed));
int check_packed[sizeof(Packed) == 3 ? 1 : -1];
int check_unpacked[sizeof(Unpacked) == 6 ? 1 : -1];
