# cmake -DLIST=FILE -DOUT=FILE.cpp -P CountRegistrations.cmake: counts the registrations written in
# the sources listed in LIST (AULA_TYPE, AULA_TYPE_NAMED, AULA_ASSET and AULA_REGISTER_ENUM at the
# start of a line) and writes them as kExpectedRegistrations for cmake/RegistrationCheck_test.cpp.
file(READ ${LIST} sources)
set(n 0)
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "^[ \t]*AULA_(TYPE|TYPE_NAMED|ASSET|REGISTER_ENUM)\\(")
  list(LENGTH lines k)
  math(EXPR n "${n} + ${k}")
endforeach()
set(text "#include <cstddef>\nextern const std::size_t kExpectedRegistrations;\nconst std::size_t kExpectedRegistrations = ${n};\n")
file(WRITE ${OUT} "${text}")
