/*
 * Parses the command line, then runs the application and returns its exit code.
 */
#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    app::Application application(std::move(options));
    return application.run();
}
