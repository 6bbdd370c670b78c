// A file of the map fixture.
