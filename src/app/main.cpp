/*
 * Creates the Qt application and returns what run_program returns.
 */
#include "program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return zob::run_program(app);
}
