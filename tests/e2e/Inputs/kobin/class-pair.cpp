// Two classes with virtual functions and no virtual bases.
struct Left { virtual int side() { return 1; } };
struct Right { virtual int side() { return 2; } };

Left left;
Right right;
