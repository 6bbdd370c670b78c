/* Applies mode to types of another kind or size, and to declarators of arrays, routines, pointers
   and parameters. A few neighbours do the same with section, packed and alias. Later lines call
   some of the routines or redeclare a name, so that a mode meets an earlier or later use. */
typedef int bad_name __attribute__((mode(XX)));
typedef int float_mode __attribute__((mode(SF)));
typedef float integer_mode __attribute__((mode(QI)));
typedef int too_wide __attribute__((mode(TI)));
typedef int no_word __attribute__((mode(word)));
int in_section __attribute__((section(L"wide")));
enum __attribute__((packed)) declared_only;
/* A one-byte mode holds at most 255, so BIG does not fit. */
enum __attribute__((mode(QI))) too_small { BIG = 1000 };
inline int twice(int x) { return 2 * x; }
/* The alias is put on a routine that already has a body. */
int twice(int x) __attribute__((alias("double_it")));
int double_it(int x) { return x + x; }
int (* __attribute__((mode(QI))) in_parentheses);
/* 300 lies outside the signed one-byte range of -128 to 127. */
long narrowed __attribute__((mode(QI))) = 300;
extern int earlier;
/* The earlier declaration has plain int, so the two types differ in size. */
int earlier __attribute__((mode(QI)));
int array_after[3] __attribute__((mode(QI)));
typedef int array_type[2][2] __attribute__((mode(HI)));
void takes(int list[4] __attribute__((mode(QI))));
struct holder { int member[2] __attribute__((mode(QI))); };
int routine_after(void) __attribute__((mode(QI)));
int (routine_named __attribute__((mode(QI))))(void);
typedef int routine_type(void) __attribute__((mode(HI)));
int (*routine_pointer)(void) __attribute__((mode(QI)));
void local_routines(void) { int (inner __attribute__((mode(QI))))(void); }
int calls(void) { return routine_after() + routine_named(); }
void takes_routine(int routine(void) __attribute__((mode(QI))));
int (* __attribute__((mode(QI))) pointers[2]);
int (array_in_parentheses[3] __attribute__((mode(QI))));
int (* const __attribute__((mode(HI))) constant_pointer) = 0;
