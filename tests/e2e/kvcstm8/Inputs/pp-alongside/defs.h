/* a header */
#define TWICE(x) ((x) * 2)
typedef unsigned char byte;
