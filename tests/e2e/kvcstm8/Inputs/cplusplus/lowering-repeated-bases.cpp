// A base reached as two subobjects (node in left and in right): each has its table, filled
// with the overriders on its own path.
struct node { virtual int id(); virtual int kind(); int n; };
struct left : node { int id(); };
struct right : node { int kind(); };
struct pair : left, right { int id(); };
int node::id() { return 0; }
int node::kind() { return 1; }
int left::id() { return 2; }
int right::kind() { return 3; }
int pair::id() { return 4; }
pair* made() { static pair p; return &p; }
