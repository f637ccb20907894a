/*
 * Entry point: passes the arguments to belgebasMain and returns its exit code.
 */
#include "gui/app/application.h"

int main(int argc, char **argv)
{
    return belgebas::gui::belgebasMain(argc, argv);
}
