coverage on
run
coverage
