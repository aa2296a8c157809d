# A session bus address where none listens.
set(DRAVIK_NO_SESSION_BUS "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/dravik-test-bus")

# dravik_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <VAR=value...>])
# One GoogleTest executable per unit; every test case becomes a CTest test. No
# test reaches the user's session bus, and so the user's keyring: the keyring's
# own tests run in a session of their own (tests/app).
function(dravik_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} dravik_test_support GTest::gtest GTest::gmock GTest::gtest_main dravik_warnings)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${DRAVIK_NO_SESSION_BUS};${T_ENVIRONMENT}" TIMEOUT 300)
endfunction()
