// An error no setting can change keeps its level when an option or a pragma asks for another
// one for its tag; the console's warning for a tag that cannot change level says so once, where
// the tag's first message stands. A tag an option may change is changed.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --diag_warning=Pe030 --diag_suppress=Pe177 %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Ms002 --implicit-check-not=Pe177 %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --diag_error=Pe030 %s > %t.raised 2>&1
// RUN: FileCheck --check-prefix=RAISED --input-file=%t.raised --implicit-check-not='"Pe030" can not' %s

float f = 1e99;
// CHECK: "{{.*}}fixed-message-levels.c",[[#@LINE-1]]  Warning[Ms002]: diagnostic tag "Pe030" can not have its level changed
// CHECK: "{{.*}}fixed-message-levels.c",[[#@LINE-2]]  Error[Pe030]: floating constant is out of range
// RAISED: "{{.*}}fixed-message-levels.c",[[#@LINE-3]]  Error[Pe030]: floating constant is out of range
float g = 1e99;
// CHECK: "{{.*}}fixed-message-levels.c",[[#@LINE-1]]  Error[Pe030]: floating constant is out of range

#pragma diag_suppress=Pe039
int h = 1 / 0;
// CHECK: "{{.*}}fixed-message-levels.c",[[#@LINE-1]]  Warning[Ms002]: diagnostic tag "Pe039" can not have its level changed
// CHECK: "{{.*}}fixed-message-levels.c",[[#@LINE-2]]  Error[Pe039]: division by zero

static void unused(void) { int i; }
// CHECK: Errors: 3
// CHECK-NEXT: Warnings: 2
