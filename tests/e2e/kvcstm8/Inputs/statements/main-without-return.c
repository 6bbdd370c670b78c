/* Lets main reach its closing brace, which C99 treats as returning 0. */
int main(void) { }
