// Classes derived from others: a base that holds data, two empty ones (listed in another order
// than declared) and a private one.
struct mark {};
struct point { int x; };
struct tag {};
struct flagged { unsigned char on; };
struct located : point, tag, mark, private flagged { int y; };

located spot;
