// Macro expansion as preprocessed output shows it: rescanning, a name painted inside its own
// expansion, # and ## with their operands, variadic macros, invocations that run over lines,
// and the special macros.

// RUN: fescan --gnu --preprocess=n %t.i %s
// RUN: FileCheck --input-file=%t.i %s

#define f(x) x f
f(f)(1)
// CHECK: f f(1)

#define g(x) #x
g(a "\n" 'c')
// CHECK: "a \"\\n\" 'c'"

#define h(a, ...) a, ## __VA_ARGS__
h(1) | h(1, 2, 3)
// CHECK: 1 | 1,{{ ?}}2, 3

#define cat(a, b) a ## b
cat(x, y) cat(, y) cat(x, ) cat(1, 2)
// CHECK: xy y x 12

#define F(x) [x]
F
(called) F F
// CHECK: [called] F F

#define MIN(a, b) ((a) < (b) ? (a) : (b))
MIN(MIN(1, 2),
    MIN(3, 4))
// CHECK: ((((1) < (2) ? (1) : (2))) < (((3) < (4) ? (3) : (4))) ? (((1) < (2) ? (1) : (2))) : (((3) < (4) ? (3) : (4))))

#define minus -
-minus 1 minus-1
// CHECK: - - 1 - -1

__COUNTER__ __COUNTER__
// CHECK: 0 1

#define EMPTY
#define LPAREN (
#define id(x) x
id(EMPTY) id(LPAREN) id( a  +  b )
// CHECK: ( a + b

#define str(s) # s
#define xstr(s) str(s)
#define INCFILE(n) vers ## n
xstr(INCFILE(2).h) str(INCFILE(2).h)
// CHECK: "vers2.h" "INCFILE(2).h"
