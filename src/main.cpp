/*
 * Hands the game's start-up pieces to engine::ProgramMain, whose result becomes the exit code.
 */
#include "content/GameStart.h"
#include "engine/app/Program.h"

int main(int argc, char** argv) { return engine::ProgramMain(argc, argv, StartGame, GameFlags(), GameWindowStart()); }
