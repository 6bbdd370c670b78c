// A declarator that must name what it declares and has no name draws error 40 and declares
// nothing (an object, typedef or member declarator without a name was accepted silently, and
// an erroneous one crashed in the standard-name check or in declaring the typedef); the
// parameters of a prototype and type names may stay abstract. Declarations after the errors
// are read as usual.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

int [2];
// CHECK: erroneous-declarators.c",9  Error[Pe040]: expected an identifier
static int *;
// CHECK: erroneous-declarators.c",11  Error[Pe040]: expected an identifier
int (3) = 4;
// CHECK: erroneous-declarators.c",13  Error[Pe040]: expected an identifier
typedef int [3];
// CHECK: erroneous-declarators.c",15  Error[Pe040]: expected an identifier
typedef int *;
// CHECK: erroneous-declarators.c",17  Error[Pe040]: expected an identifier
int first, *;
// CHECK: erroneous-declarators.c",19  Error[Pe040]: expected an identifier
struct pair { int *; int second; };
// CHECK: erroneous-declarators.c",21  Error[Pe040]: expected an identifier
void local(void) { int (5) = 2; }
// CHECK: erroneous-declarators.c",23  Error[Pe040]: expected an identifier

void prototype(int, int (*)(int), int [3]);
int size = sizeof(int (*)[4]);

#define FIRST(a, ...) a
#define SECOND(a, b, ...) b
FIRST((1, 2), 3) SECOND(a, (b, c), d);
// CHECK: erroneous-declarators.c",31  Error[Pe040]: expected an identifier
// CHECK: erroneous-declarators.c",31  Error[Pe018]: expected a ")"
// CHECK: erroneous-declarators.c",31  Error[Pe040]: expected an identifier
// CHECK: erroneous-declarators.c",31  Error[Pe065]: expected a ";"

int after = 1;
int main(void) { return after + first + size; }
// CHECK: Errors: 12
