// A segment operator whose name is a string literal left unclosed at the line's end: the lexer's
// message is the only one (the operator read the broken literal as a segment name and stopped).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics -e %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

// CHECK: "{{.*}}segment-operator-unclosed-names.c",[[@LINE+1]]  Error[Pe008]: missing closing quote
void *c = __segment_begin("CO
);
// CHECK: Errors: 1
