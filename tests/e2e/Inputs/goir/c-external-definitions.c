// C routines that are external definitions stay although nothing uses them: an extern inline
// one, a plain one, and an inline one that a later declaration without "inline" makes external.
extern inline int extern_inline(void) { return 1; }
int plain(void) { return 2; }
inline int made_external(void) { return 3; }
int made_external(void);
