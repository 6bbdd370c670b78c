// GNU C++'s minimum "<?" and maximum ">?": the operand the comparison chooses, each operand
// evaluated once (a call's value kept in a temporary); of two lvalues the object chosen, which
// can be assigned; of two constants a constant.
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.lowered 2>&1
// RUN: FileCheck --input-file=%t.lowered --implicit-check-not="Internal error" --implicit-check-not=Error[ %s

int a, b;
int next();
int values(int x) { return (x <? 3) + (a >? b); }
// CHECK:      function _Z6valuesi(
// CHECK:      return (add int (qmark int (lt int (load int var=v1 {{.*}}) (const int 3)) (alt int (load int var=v1 {{.*}}) (const int 3)))
// CHECK-SAME: (qmark int (gt int (load int var=v2 {{.*}}) (load int var=v3 {{.*}})) (alt int (load int var=v2 {{.*}}) (load int var=v3
int calls() { return next() >? next(); }
// CHECK:      function _Z5callsv(
// CHECK:      return (qmark int (gt int (store int var=[[L:v[0-9]+]] {{.*}} (fcall int {{.*}}_Z4nextv(){{.*}} (store int var=[[R:v[0-9]+]] {{.*}} (fcall int {{.*}}_Z4nextv(){{.*}} (alt int (load int var=[[L]] {{.*}}) (load int var=[[R]]
void object() { (a <? b) = 3; }
// CHECK:      function _Z6objectv(
// CHECK:      expr (store int (qmark int * (lt int (load int var=v1 {{.*}}) (load int var=v2 {{.*}})) (alt int * (varaddr int * v1) (varaddr int * v2))) (const int 3))
const int four = 4, nine = 9;
int table[four >? nine];
unsigned size() { return sizeof table / sizeof table[0]; }
// CHECK:      function _Z4sizev(
// CHECK:      return (const unsigned int 9)
