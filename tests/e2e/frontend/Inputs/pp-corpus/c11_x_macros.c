/* An X-macro table expanded three ways. */
#define COLORS(X) X(red, 1) X(green, 2) X(blue, 4)
/* The paste builds color_red from red; the trailing comma separates the enumerators. */
#define AS_ENUM(name, value) color_##name = value,
#define AS_NAME(name, value) #name,
/* green and 2 give: case 2: return "green"; */
#define AS_CASE(name, value) case value: return #name;
enum color { COLORS(AS_ENUM) };
const char *names[] = { COLORS(AS_NAME) };
/* Values outside the table, such as 3, match no case and reach return 0. */
const char *name_of(int v) { switch (v) { COLORS(AS_CASE) } return 0; }
