/* Uses a const int of value 3 as an array bound and checks the resulting size at compile time. */
static const int n = 3;
int a[n];
int check[sizeof(a) == 3 * sizeof(int) ? 1 : -1];
