/* Initializes file-scope pointers, a structure and an array from compound literals, which have
   static storage there. */
struct S { int a, b; };
struct S *sp = &(struct S){1, 2};
int *bp = &(struct S){3, 4}.b;
struct S *const d = &((struct S){ .b = 9 });
static struct S s = (struct S){5, 6};
static int arr[] = (int[]){7, 8};
/* The values read are 2 + 4 + 9 + 6 + 8 = 29, to which the size of `arr` is added. */
int f(void) { return sp->b + *bp + d->b + s.b + arr[1] + (int)sizeof arr; }
