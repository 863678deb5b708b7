#include <unistd.h>

#include "app/Program.hpp"
#include "app/RunOnTerminal.hpp"

int main() { return seiler::runOnTerminal(STDIN_FILENO, STDOUT_FILENO, seiler::runProgram); }
