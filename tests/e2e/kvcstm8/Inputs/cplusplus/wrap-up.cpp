// Declares statics with internal linkage at file and namespace scope, beside one external
// variable.
static int at_file_scope;
namespace outer {
  static int in_outer;
  namespace inner {
    static int in_inner;
  }
  int external_in_outer;
}
namespace outer {
  static int in_extension;
}
