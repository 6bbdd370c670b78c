/* Initializes flexible array members with elements, without any, and with an empty list. */
struct F { int n; int d[]; };
struct F counted = { 2, { 1, 2 } };
struct F none = { 3 };
struct F empty = { 4, {} };

struct H { char n; float f[]; };
struct H ratios = { 1, { 1.5f, 2.5f } };

int after = 9;
