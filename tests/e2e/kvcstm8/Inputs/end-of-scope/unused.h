/* A header of the unit under test: its unused static is reported like the source's own. */
static int header_unused;
