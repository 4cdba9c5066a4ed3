// Linked into every test executable: each registration written in the sources it is built from
// ran. A link that dropped a source file (and its static initialiser) fails here, by name of the
// count, instead of leaving a type that scene files cannot use.
#include <gtest/gtest.h>

#include "engine/reflect/Registry.h"

// Counted from the sources at build time (cmake/CountRegistrations.cmake).
extern const std::size_t kExpectedRegistrations;

TEST(Registrations, EveryRegistrationInTheSourcesRan) {
    EXPECT_EQ(aula::RegistrationCount(), kExpectedRegistrations)
        << "registrations that ran against those written in the sources; a source file's static "
           "initialiser was dropped at link time (or a registration is written in an unusual way)";
}
