# The CTest fixture `postgres`: a PostgreSQL server of the tests' own (tests/support/postgres), started by
# the test postgres.start before the first test that needs it and stopped by postgres.stop after the
# last. The GoogleTest tests named as ANVIL_POSTGRES_TESTS says (a gtest filter) need it: anvil_test
# gives them the fixture, one at a time on the one server, and ANVIL_TEST_POSTGRES_DIR, where they
# find its url and pgdata files (none when the fixture was skipped: the reason is in its skipped file).
set(ANVIL_POSTGRES_TESTS "*/postgres:Postgres*")
set(ANVIL_POSTGRES_DIR ${CMAKE_BINARY_DIR}/postgres)
set(ANVIL_POSTGRES_PROPERTIES FIXTURES_REQUIRED postgres RESOURCE_LOCK postgres
    ENVIRONMENT ANVIL_TEST_POSTGRES_DIR=${ANVIL_POSTGRES_DIR})

function(anvil_postgres_fixture)
  set(server ${CMAKE_SOURCE_DIR}/tests/support/postgres)
  add_test(NAME postgres.start COMMAND ${server} start ${ANVIL_POSTGRES_DIR})
  set_tests_properties(postgres.start PROPERTIES FIXTURES_SETUP postgres SKIP_RETURN_CODE 77 TIMEOUT 120)
  add_test(NAME postgres.stop COMMAND ${server} stop ${ANVIL_POSTGRES_DIR})
  set_tests_properties(postgres.stop PROPERTIES FIXTURES_CLEANUP postgres TIMEOUT 60)
endfunction()
