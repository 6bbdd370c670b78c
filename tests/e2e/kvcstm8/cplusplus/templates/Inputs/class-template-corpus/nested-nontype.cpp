// A member class of templates with a nontype parameter, named through an instance.
template<int N> struct Outer {
  struct Inner { char c[N]; };
  Inner parts[2];
  enum { total = 2 * N };
};
template<class T, int N> struct Table { struct Row { T cells[N]; }; Row rows[N]; };
Outer<3> o;
typedef char inner_size[sizeof(Outer<3>::Inner) == 3 ? 1 : -1];
typedef char outer_size[sizeof(o) == Outer<3>::total ? 1 : -1];
typedef char table_size[sizeof(Table<short, 2>) == 4 * sizeof(short) ? 1 : -1];
Table<char, 3>::Row row;
char* last = &row.cells[2];
