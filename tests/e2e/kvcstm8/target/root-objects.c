// "__root" keeps a definition in the output whether anything uses it or not, for a static
// variable as for a static function; an unused static without it goes.
// RUN: goirc -e %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not="data dropped" --implicit-check-not="function dropped" %s
// RUN: kvcstm8 -e %s -o %t.o -lA %t.s > /dev/null
// RUN: FileCheck --check-prefix=ASM --input-file=%t.s %s

__root static int kept_counter = 4;
__root static const char kept_tag[] = "v1";
static int dropped_counter = 5;
__root static int kept(int x) { return x + 1; }
static int dropped(int x) { return x; }
// CHECK-DAG: data kept_counter
// CHECK-DAG: data kept_tag
// CHECK-DAG: function kept
// CHECK: Errors: none
// ASM-DAG: kept_counter:
// ASM-DAG: kept_tag:

int main(void) { return 0; }
