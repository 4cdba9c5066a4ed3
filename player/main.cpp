// The `aula` command (see player/Cli.h).
#include <iostream>

#include "player/Cli.h"

int main(int argc, char** argv) { return aula::RunCli(argc, argv, std::cout, std::cerr); }
