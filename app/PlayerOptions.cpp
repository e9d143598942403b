#include "PlayerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Core/Log.h"
#include "BotSkill.h"

namespace Quarro::App {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* stop = nullptr;
        const double value = std::strtod(begin, &stop);
        if (stop != end || text.empty()) return false;
        // "nan", "inf" and numbers beyond the target's range are never a usable setting.
        if (!std::isfinite(value) || !std::isfinite(static_cast<T>(value))) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        const auto result = std::from_chars(begin, end, out);
        return result.ec == std::errc() && result.ptr == end;
    }
}

// Larger than any screen, small enough that a frame of it fits in memory.
constexpr int kMaxScreenSide = 16384;
constexpr float kMaxDpi = 10000.0f;
constexpr double kMaxSeconds = 1.0e7;  // about four months of game time

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide;
}

bool ParseFloats(const std::string& text, std::vector<float>& out, std::size_t count) {
    std::stringstream stream(text);
    std::string part;
    out.clear();
    while (std::getline(stream, part, ',')) {
        float value = 0;
        if (!ParseNumber(part, value)) return false;
        out.push_back(value);
    }
    return out.size() == count;
}

}  // namespace

const char* UsageText() {
    return "usage: quarro [options]\n"
           "  --headless            run without a window (the default where there is no display)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --realtime            follow the wall clock (headless runs use a fixed 1/60 s step)\n"
           "  --autoplay            let the bot play\n"
           "  --runs N              stop after N finished runs\n"
           "  --data-dir DIR        where the save file, preferences and analytics log live\n"
           "  --assets DIR          the game's assets (default: the ones it was built with)\n"
           "  --screen WxH          screen size in pixels (default 1080x1920)\n"
           "  --dpi D               screen density (default 440; in a window, the monitor's)\n"
           "  --safe-area X,Y,W,H   safe area in pixels (default: the whole screen)\n"
           "  --screenshot FILE     write a PNG of a frame (with --at-frame N; offscreen when headless)\n"
           "  --at-frame N          the frame of the screenshot (default: the last one)\n"
           "  --draw-every-frame    draw every offscreen frame, not only the screenshot's (slow; for checks)\n"
           "  --input-script FILE   replay recorded touches\n"
           "  --record-input FILE   record the touches of this run\n"
           "  --log-file FILE       also write the whole log, debug lines too, to FILE\n"
           "  --log-level LEVEL     what the console shows: debug, info (default), warning or error\n"
           "  --mute                no sound, whatever the sound switch says\n"
           "  --record-frames DIR   write the frames of play to DIR and an animated picture of them (DIR/play.png)\n"
           "  --record-from N       the first frame --record-frames keeps (default 1)\n"
           "  --inspector           start with the debug inspector's panel shown\n"
           "  --no-inspector        no corner control for the inspector (F1 still opens it)\n"
           "  --export-tuning FILE  write the inspector's tuning values to FILE at the end\n"
           "  --tuning FILE         apply a tuning file written by the inspector\n"
           "  --gizmos              draw the debug shapes over the picture (F2 toggles them)\n"
           "  --bot-skill NAME      the bot plays careful, average or careless (with --autoplay)\n"
           "  --bot-seed N          the bot's own random seed (with --autoplay)\n"
           "  --help                show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    PlayerOptions& o = result.options;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        auto value = [&](std::string& out) {
            // `--data-dir --headless` forgot the folder: the next option is not taken for it.
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--frames") {
            long long frames = 0;
            if (!value(text) || !ParseNumber(text, frames) || frames < 0)
                return fail("--frames needs a whole number >= 0");
            o.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!value(text) || !ParseNumber(text, seconds) || seconds < 0 || seconds > kMaxSeconds)
                return fail("--seconds needs a number >= 0 and at most 1e7");
            o.seconds = seconds;
        } else if (arg == "--runs") {
            int runs = 0;
            if (!value(text) || !ParseNumber(text, runs) || runs < 1) return fail("--runs needs a whole number >= 1");
            o.runs = runs;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (arg == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (arg == "--screen") {
            if (!value(text) || !ParseSize(text, o.screenWidth, o.screenHeight))
                return fail("--screen needs WIDTHxHEIGHT in pixels, e.g. 1080x1920");
            o.screenSizeGiven = true;
        } else if (arg == "--dpi") {
            if (!value(text) || !ParseNumber(text, o.dpi) || o.dpi <= 0 || o.dpi > kMaxDpi)
                return fail("--dpi needs a number > 0 and at most 10000");
            o.dpiGiven = true;
        } else if (arg == "--safe-area") {
            std::vector<float> area;
            if (!value(text) || !ParseFloats(text, area, 4)) return fail("--safe-area needs X,Y,W,H in pixels");
            o.safeArea = area;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (arg == "--at-frame") {
            long long frame = 0;
            if (!value(text) || !ParseNumber(text, frame) || frame < 1)
                return fail("--at-frame needs a whole number >= 1");
            o.screenshotFrame = frame;
        } else if (arg == "--input-script") {
            if (!value(o.inputScript) || o.inputScript.empty()) return fail("--input-script needs a file");
        } else if (arg == "--record-input") {
            if (!value(o.recordInput) || o.recordInput.empty()) return fail("--record-input needs a file");
        } else if (arg == "--log-file") {
            if (!value(o.logFile) || o.logFile.empty()) return fail("--log-file needs a file");
        } else if (arg == "--log-level") {
            Engine::LogType level{};
            if (!value(o.logLevel) || !Engine::Log::ParseLevel(o.logLevel, level))
                return fail("--log-level needs debug, info, warning or error");
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--record-frames") {
            if (!value(o.recordFrames) || o.recordFrames.empty()) return fail("--record-frames needs a folder");
        } else if (arg == "--record-from") {
            if (!value(text) || !ParseNumber(text, o.recordFrom) || o.recordFrom < 1)
                return fail("--record-from needs a whole number >= 1");
        } else if (arg == "--inspector") {
            o.inspector = true;
        } else if (arg == "--no-inspector") {
            o.noInspector = true;
        } else if (arg == "--export-tuning") {
            if (!value(o.exportTuning) || o.exportTuning.empty()) return fail("--export-tuning needs a file");
        } else if (arg == "--tuning") {
            if (!value(o.tuning) || o.tuning.empty()) return fail("--tuning needs a file");
        } else if (arg == "--gizmos") {
            o.gizmos = true;
        } else if (arg == "--bot-skill") {
            if (!value(o.botSkill) || !BotSkill::Named(o.botSkill))
                return fail("--bot-skill needs careful, average or careless");
        } else if (arg == "--bot-seed") {
            unsigned seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) return fail("--bot-seed needs a whole number >= 0");
            o.botSeed = seed;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (!o.inputScript.empty() && o.autoplay) return fail("--input-script and --autoplay cannot be used together");
    if (o.safeArea) {
        const std::vector<float>& a = *o.safeArea;
        if (a[0] < 0 || a[1] < 0 || a[2] <= 0 || a[3] <= 0 || a[0] + a[2] > static_cast<float>(o.screenWidth) ||
            a[1] + a[3] > static_cast<float>(o.screenHeight)) {
            return fail("--safe-area needs X,Y,W,H with W and H > 0, inside the " + std::to_string(o.screenWidth) +
                        "x" + std::to_string(o.screenHeight) + " screen");
        }
    }
    if (o.inspector && o.noInspector) return fail("--inspector and --no-inspector cannot be used together");
    return result;
}

}  // namespace Quarro::App
