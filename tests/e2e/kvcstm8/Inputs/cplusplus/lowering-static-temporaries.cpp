// Namespace-scope objects copied from class temporaries: the temporaries belong to the
// static-initialization routine that builds the objects.
struct Gain {
  Gain(int g) : g(g) { }
  int g;
};
Gain gain = Gain(3);
Gain gains[2] = { Gain(1), 2 };
int total() { return gain.g + gains[0].g + gains[1].g; }
