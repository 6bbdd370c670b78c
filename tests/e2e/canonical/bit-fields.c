// Bit-field accesses become loads and stores of the containing word with masks and shifts.
// The IR of each form, and a run over every value of the word and of the assigned value that
// the interpreter gives alike before and after canonicalisation; a volatile word is read once.
// RUN: goirc --no_wrap_diagnostics --goir-passes=canonicalize --goir-verify %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir %s
// RUN: goirc --no_wrap_diagnostics --goir-passes=canonicalize --goir-check=steps --goir-run %s -o %t.o > %t.run 2>&1
// RUN: FileCheck --check-prefix=RAN --input-file=%t.run %s

int printf(const char*, ...);

struct W { unsigned char lo:2; unsigned char f:3; unsigned char hi:3; } w;
struct S { signed char lo:2; signed char f:3; signed char hi:3; } s;
struct B { unsigned char b:1; unsigned char rest:7; } o;
struct Whole { unsigned char all:8; } whole;
volatile struct W vw;
int r;

void clear(void) { w.f = 0; }
// CHECK-LABEL: function clear
// CHECK: expr (store unsigned char var=[[W:v[0-9]+]] off=0 width=3 ({{.*}}) (and unsigned char (load unsigned char var=[[W]] off=0 width=3 ({{.*}})) (const unsigned char 227)))

void fill(void) { w.f = 7; }
// CHECK-LABEL: function fill
// CHECK: expr (store unsigned char {{.*}} width=3 ({{.*}}) (or unsigned char (load unsigned char {{.*}} width=3 ({{.*}})) (const unsigned char 28)))

void five(void) { w.f = 5; }
// CHECK-LABEL: function five
// CHECK: expr (store unsigned char var=[[V:v[0-9]+]] off=0 (varaddr unsigned char * [[V]]) (const unsigned char 5))
// CHECK-NEXT: expr (store unsigned char var=[[OLD:v[0-9]+]] off=0 (varaddr unsigned char * [[OLD]]) (load unsigned char {{.*}}))
// CHECK-NEXT: expr (store unsigned char var=[[NEW:v[0-9]+]] off=0 (varaddr unsigned char * [[NEW]]) (or unsigned char (and unsigned char (load unsigned char var=[[OLD]] {{.*}}) (const unsigned char 227)) (and unsigned char (shl unsigned char (load unsigned char var=[[V]] {{.*}}) (const unsigned char 2)) (const unsigned char 28))))
// CHECK-NEXT: expr (store unsigned char {{.*}} width=3 ({{.*}}) (load unsigned char var=[[NEW]] {{.*}}))

void readsigned(void) { r = s.f; }
// CHECK-LABEL: function readsigned
// CHECK: (sext signed char bit=0 width=3 (shr signed char (and signed char (load signed char {{.*}} width=3 ({{.*}})) (const signed char 28)) (const unsigned char 2)))

void plain(void) { r = whole.all; }
// CHECK-LABEL: function plain
// CHECK: expr (store int {{.*}} (conv int flag=1 (load unsigned char var={{v[0-9]+}} off=0 (conv unsigned char * {{.*}}))))

void toggle(void) { o.b++; }
// CHECK-LABEL: function toggle
// CHECK: expr (store unsigned char {{.*}} width=1 ({{.*}}) (xor unsigned char (load unsigned char {{.*}} width=1 ({{.*}})) (const unsigned char 1)))

// The value is the field of the copy of the word taken before the update.
void oldvalue(void) { r = w.f++; }
// CHECK-LABEL: function oldvalue
// CHECK: expr (store unsigned char var=[[COPY:v[0-9]+]] off=0 (varaddr unsigned char * [[COPY]]) (load unsigned char {{.*}} width=3 ({{.*}})))
// CHECK-NEXT: expr (store unsigned char {{.*}} width=3 ({{.*}}) (or unsigned char (and unsigned char (load unsigned char var=[[COPY]] {{.*}}) (const unsigned char 227)) {{.*}}))
// CHECK-NEXT: expr (store int {{.*}} (conv int flag=1 (shr unsigned char (and unsigned char (load unsigned char var=[[COPY]] off=0 width=3 {{.*}}) (const unsigned char 28)) (const unsigned char 2))))

void andor(void) {
  r = (o.b &= 0);
  r = (o.b |= 1);
}
// CHECK-LABEL: function andor
// CHECK: expr (store int {{.*}} (const int 0))
// CHECK: expr (store int {{.*}} (const int 1))

void volatileread(void) { r = vw.f; }
// CHECK-LABEL: function volatileread
// CHECK: expr (store unsigned char var=[[COPY:v[0-9]+]] off=0 (varaddr unsigned char * [[COPY]]) (load unsigned char volatile {{.*}} width=3 {{.*}}))
// CHECK-NEXT: expr (store int {{.*}} (conv int flag=1 (shr unsigned char (and unsigned char (load unsigned char var=[[COPY]] {{.*}}))))
// CHECK-NEXT: sync Return

unsigned sum;

void mix(int value) { sum = sum * 31 + (unsigned)value; }

int main(void) {
  for (int word = 0; word < 256; ++word) {
    for (int value = -8; value < 8; ++value) {
      *(unsigned char*)&w = word;
      *(unsigned char*)&s = word;
      *(unsigned char*)&o = word;
      w.f = value;
      mix(*(unsigned char*)&w);
      mix(w.f += value);
      mix(w.f -= value);
      mix(w.f *= value);
      mix(w.f <<= value & 3);
      mix(w.f >>= value & 3);
      mix(w.f ^= value);
      mix(w.f |= value);
      mix(w.f &= value);
      mix(w.hi += value);
      mix(w.hi++);
      mix(--w.hi);
      mix(s.f = value);
      mix(s.f++);
      mix(s.hi += 3);
      mix(s.hi--);
      mix(o.b++);
      mix(o.b += 1);
      mix(o.b |= 1);
      mix(o.b &= 0);
      mix(o.b ^= 1);
      mix(*(unsigned char*)&w + *(unsigned char*)&s + *(unsigned char*)&o);
    }
  }
  vw.hi = 5;
  volatileread();
  printf("sum %u r %d\n", sum, r);
  return 0;
}
// RAN: sum {{[0-9]+}} r 0
// RAN-NEXT: goir-run: volatile read vw+0 = 0
// RAN-NEXT: goir-run: volatile write vw+0 = 160
// RAN-NEXT: goir-run: volatile read vw+0 = 160
// RAN-NEXT: goir-run: exit 0
