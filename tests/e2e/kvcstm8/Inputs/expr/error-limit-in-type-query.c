/* A stray ")" in a statement expression inside __typeof__: the first error of the file, so a
   limit of one error is reached while the type query's operand is read. */
int work(int);

int type_query(int a) {
  __typeof__(({ work(a); ) })) kept = a;
  return kept;
}
