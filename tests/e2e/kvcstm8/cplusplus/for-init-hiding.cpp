// A name used after a for statement whose init declaration hid it: under the old scoping
// rules the loop's variable would still be visible there, so the use is warned about,
// naming both. Uses inside the loop, qualified uses, uses after the enclosing block closed
// and uses in other functions draw nothing; C99's loops have no such rule.
// RUN: kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Warning[ --implicit-check-not=Error[ %s
// RUN: sed -e 's/::i/i/' -e '/^void nested/,$d' %s > %t.c
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %t.c 2>&1 | FileCheck --check-prefix=C %s
// C-NOT: Pe780
// C: Warnings: none

int i;
int k;

void after_the_loop() {
  for (int i = 0; i < 3; ++i) k += i;
  i = 5;
  // CHECK: for-init-hiding.cpp",[[@LINE-1]]  Warning[Pe780]: reference is to variable "i" (declared at line 12) -- under old for-init scoping rules it would have been variable "i" (declared at line 16)
  ::i = 6;
}

void once_per_outer_name() {
  for (int k = 0; k < 3; ++k) {
  }
  for (int k = 1; k < 3; ++k) {
  }
  i = k;
  // CHECK: for-init-hiding.cpp",[[@LINE-1]]  Warning[Pe780]: reference is to variable "k" (declared at line 13) -- under old for-init scoping rules it would have been variable "k" (declared at line 23)
}

void nested() {
  {
    for (int i = 0; i < 2; ++i) {
    }
  }
  i = 7;
}

void elsewhere() { i = 8; }
