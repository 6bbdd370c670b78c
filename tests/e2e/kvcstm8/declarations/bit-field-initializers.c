// Bit-fields of a static initializer are packed into their storage units: a field that starts
// in a later byte of its unit adds no bytes of its own, so the data covers exactly the
// structure. The target stores the units big-endian.
// RUN: goirc %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --input-file=%t.ir --implicit-check-not=covers %s

struct S2 { signed f0:14; unsigned f1:15; signed f2:1; unsigned f3:4, f4:4, f5:2; };
struct S2 g = {-62, 83, 0, 2, 1, 0};
// CHECK-LABEL: data g
// CHECK-NEXT: int unsigned char 63
// CHECK-NEXT: int unsigned char 194
// CHECK-NEXT: int unsigned char 0
// CHECK-NEXT: int unsigned char 83
// CHECK-NEXT: int unsigned char 0
// CHECK-NEXT: int unsigned char 18
// CHECK-NEXT: data h

struct L { unsigned long c : 20; long d : 12; } h = {0x12345, -1};
// CHECK-NEXT: int unsigned char 255
// CHECK-NEXT: int unsigned char 241
// CHECK-NEXT: int unsigned char 35
// CHECK-NEXT: int unsigned char 69
// CHECK-NEXT: function main

int main(void) { return g.f1 + (int)h.d; }
