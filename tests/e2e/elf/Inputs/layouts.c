/* Structs, unions, bit fields and enums that both compilers describe. */
struct point { int x; int y; };
struct mixed { char tag; long value; unsigned char bytes[3]; struct point at; };
/* The bit-fields add up to 1 + 3 + 4 = 8 bits; next is an ordinary member after them. */
struct status { unsigned char ready : 1; unsigned char mode : 3; unsigned char level : 4; unsigned char next; };
/* Here the widths total 1 + 3 + 4 + 8 = 16 bits, declared on unsigned rather than unsigned char. */
struct flags { unsigned ready : 1; unsigned mode : 3; unsigned level : 4; unsigned rest : 8; };
union number { long whole; unsigned char parts[4]; struct point pair; };
/* blue follows green and is therefore 6, while black is negative. */
enum colour { red, green = 5, blue, black = -2 };
struct node { struct node* next; enum colour colour; struct status status; };

struct mixed m;
struct status s;
struct flags f;
union number n;
enum colour c;
struct node list;
