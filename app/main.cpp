// quarro: the game's player. With a display it opens a window; without one it runs headless.
#include <iostream>
#include <string>
#include <vector>

#include "GameHost.h"
#include "PlayerOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Quarro::App::ParseResult parsed = Quarro::App::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "quarro: " << parsed.error << "\n" << Quarro::App::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Quarro::App::UsageText();
        return 0;
    }
    Quarro::App::GameHost host(std::move(parsed.options));
    return host.Run();
}
