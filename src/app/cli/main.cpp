/*
 * Passes the words after the program name, with standard output and error, to runCli and returns
 * its status.
 */
#include "Commands.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    tovex::cli::CommandIo io{std::cout, std::cerr};
    return tovex::cli::runCli(words, io);
}
