/*
 * Builds the usage text from adjacent literals that the compiler joins into one string; each piece
 * ends its own line, so the result already ends in a newline and needs none added when printed.
 */
#include "linux/usage_text.h"

std::string NativeUsageText() {
    return "usage: tethra X Y WIDTH HEIGHT   keep the pointer in a rectangle\n"
           "       tethra --list-monitors    list the monitors, each with its command\n"
           "       tethra --monitor NAME     keep the pointer on the monitor NAME\n"
           "       tethra --help             how to stop it, and more\n"
           "       tethra --version          print the version\n"
           "\n"
           "Both edges belong to the rectangle: tethra 0 0 1919 1079 keeps the pointer on\n"
           "one 1920 x 1080 monitor. tethra --list-monitors prints the command for each of\n"
           "your monitors.\n";
}
