// A __typeof__ of an expression at file scope keeps its operand with the type; the wrap-up's
// walk of the file's IL reaches it like any other expression (it stopped there before), also
// when the operand names a static that is used nowhere else.
// RUN: kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

int counter;
__typeof__(counter) copy;
__typeof__(counter + 1L) wider;
static unsigned char flags;
__typeof__(flags) *flag_pointer;
__typeof__(int) plain;
char size_check[sizeof(wider) == 4 ? 1 : -1];

int main(void) { return copy + (int)wider + plain + (flag_pointer != 0) + size_check[0]; }
// CHECK: Errors: none
