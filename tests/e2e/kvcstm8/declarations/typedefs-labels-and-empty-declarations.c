// Typedefs, labels and declarations without declarators in a C file: a typedef repeated with
// the same type is only warned about, a function type from a typedef cannot start a definition,
// a label defined twice is an error, a tag-only declaration declares the tag, a declaration
// of nothing is warned about, and a static anonymous union's members are names of the file.
// RUN: not kvcstm8 --NCG -e --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef int count_t;
typedef int count_t;
// CHECK: ",[[@LINE-1]]  Warning[Pe301]: typedef name has already been declared (with same type)

typedef int handler(void);
handler on_reset { return 0; }
// CHECK: ",[[@LINE-1]]  Error[Pe093]: function type may not come from a typedef

struct sample { int value; };
int;
// CHECK: ",[[@LINE-1]]  Warning[Pe064]: declaration does not declare anything

static union { int word; unsigned char bytes[2]; };

int poll(struct sample *s, count_t n) {
  word = s->value + bytes[0];
  while (n--) {
  again:
    if (s->value) goto again;
  again:
    ++s->value;
    // CHECK: ",[[@LINE-2]]  Error[Pe247]: label "again" has already been defined (at line [[@LINE-4]])
  }
  return word;
}
// CHECK: Errors: 2
// CHECK: Warnings: 2
