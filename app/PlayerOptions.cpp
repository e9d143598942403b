/*
 * Turns the command line into a PlayerOptions or one error text. ParseOptions looks each argument
 * up in two tables: switches that set a bool, and options whose function checks and stores the
 * argument after them. ConflictOf judges the combination only after everything has been read, so
 * options that depend on each other may come in either order. A new option needs a table row and
 * also a line in UsageText, which is not built from the tables.
 */
#include "PlayerOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Core/Log.h"
#include "BotSkill.h"

namespace Quarro::App {

namespace {

// Succeeds only when the whole text is a number: `12` passes, `12px` and an empty text fail. Whole
// numbers that overflow T are refused, as is a minus sign for an unsigned T. The two branches
// differ on leading blanks, which strtod skips and from_chars refuses.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* stop = nullptr;
        const double value = std::strtod(begin, &stop);
        // `stop` short of `end` means that text was left over. The empty text needs its own test,
        // because there `stop` equals `end` although nothing was read.
        if (stop != end || text.empty()) return false;
        // "nan", "inf" and numbers beyond the target's range are never a usable setting.
        if (!std::isfinite(value) || !std::isfinite(static_cast<T>(value))) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        const auto result = std::from_chars(begin, end, out);
        // Without the pointer test `10x` would pass as 10. In that case `out` has already been
        // written, although the result is false.
        return result.ec == std::errc() && result.ptr == end;
    }
}

// Larger than any screen, small enough that a frame of it fits in memory.
constexpr int kMaxScreenSide = 16384;
// This limit and the next are also spelled out in the error texts of --dpi and --seconds, so text
// and value must change together.
constexpr float kMaxDpi = 10000.0f;
constexpr double kMaxSeconds = 1.0e7;  // about four months of game time

// Splits at the first `x`: `1080x1920` gives 1080 and 1920. A second `x` stays in the height part
// and fails there. The outputs may be overwritten even when the result is false, so the caller
// must treat that as an error.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide;
}

// Splits at commas and wants exactly `count` numbers. An empty part in the middle, as in `0,0,,5`,
// fails as a number; too few or too many fail the final count.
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

// Reads a number in [least, most] into `out`.
template <typename T, typename Out>
bool TakeNumber(const std::string& text, Out& out, T least, T most) {
    // Parsed into a local so that `out` keeps its earlier value when the number is malformed or
    // out of range. That matters for optional fields, where being set means the player gave the
    // option.
    T value{};
    if (!ParseNumber(text, value) || value < least || value > most) return false;
    out = value;
    return true;
}

// Stores the text before judging it; an empty argument is kept but reported as false, which ends
// the parsing with an error.
bool TakeName(const std::string& text, std::string& out) {
    out = text;
    return !text.empty();
}

// Options that take no value.
struct Switch {
    std::string_view name;
    // The flag to set. ParseOptions only ever writes true through it, so a switch cannot turn a
    // flag off.
    bool PlayerOptions::*field;
};
// Two rows may share a field, as the long and short forms of help do.
constexpr Switch kSwitches[] = {
    {"--help", &PlayerOptions::help},
    {"-h", &PlayerOptions::help},
    {"--headless", &PlayerOptions::headless},
    {"--realtime", &PlayerOptions::realtime},
    {"--draw-every-frame", &PlayerOptions::drawEveryFrame},
    {"--autoplay", &PlayerOptions::autoplay},
    {"--mute", &PlayerOptions::mute},
    {"--inspector", &PlayerOptions::inspector},
    {"--no-inspector", &PlayerOptions::noInspector},
    {"--gizmos", &PlayerOptions::gizmos},
};

// Options that take the next argument. The error says "<name> needs <needs>" when it is missing or does not fit.
struct ValueOption {
    std::string_view name;
    std::string_view needs;
    // Checks and stores the text; false makes ParseOptions build the error from the two texts
    // above. The lambdas in the table capture nothing, so they convert to this plain pointer and
    // the table can be constexpr.
    bool (*take)(const std::string& text, PlayerOptions& o);
};
// The upper bound for counts without a limit of their own. Being a long long, it also makes
// TakeNumber parse them as long long.
constexpr long long kAnyCount = std::numeric_limits<long long>::max();
constexpr ValueOption kValueOptions[] = {
    {"--frames", "a whole number >= 0",
     [](const std::string& text, PlayerOptions& o) { return TakeNumber(text, o.frames, 0LL, kAnyCount); }},
    {"--seconds", "a number >= 0 and at most 1e7",
     [](const std::string& text, PlayerOptions& o) { return TakeNumber(text, o.seconds, 0.0, kMaxSeconds); }},
    {"--runs", "a whole number >= 1",
     [](const std::string& text, PlayerOptions& o) {
         // The int bounds make TakeNumber parse an int, so a count too large for one is refused
         // instead of wrapped.
         return TakeNumber(text, o.runs, 1, std::numeric_limits<int>::max());
     }},
    {"--data-dir", "a folder", [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.dataDir); }},
    {"--assets", "a folder", [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.assetsDir); }},
    {"--screen", "WIDTHxHEIGHT in pixels, e.g. 1080x1920",
     [](const std::string& text, PlayerOptions& o) {
         // The flag tells a size the player gave from the default one, even when both are
         // 1080x1920.
         o.screenSizeGiven = ParseSize(text, o.screenWidth, o.screenHeight);
         return o.screenSizeGiven;
     }},
    {"--dpi", "a number > 0 and at most 10000",
     [](const std::string& text, PlayerOptions& o) {
         // Not done with TakeNumber, whose lower bound is inclusive, while a density of 0 must be
         // refused.
         o.dpiGiven = ParseNumber(text, o.dpi) && o.dpi > 0 && o.dpi <= kMaxDpi;
         return o.dpiGiven;
     }},
    {"--safe-area", "X,Y,W,H in pixels",
     [](const std::string& text, PlayerOptions& o) {
         // Read into a local so that safeArea stays unset unless there are exactly four numbers.
         // Whether they fit the screen is left to ConflictOf, since --screen may still follow.
         std::vector<float> area;
         if (!ParseFloats(text, area, 4)) return false;
         o.safeArea = area;
         return true;
     }},
    {"--screenshot", "a file name",
     [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.screenshot); }},
    {"--at-frame", "a whole number >= 1",
     [](const std::string& text, PlayerOptions& o) { return TakeNumber(text, o.screenshotFrame, 1LL, kAnyCount); }},
    {"--input-script", "a file",
     [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.inputScript); }},
    {"--record-input", "a file",
     [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.recordInput); }},
    {"--log-file", "a file", [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.logFile); }},
    {"--log-level", "debug, info, warning or error",
     [](const std::string& text, PlayerOptions& o) {
         // Needed only to test the name; the text is what is kept, and GameHost parses it again
         // when it sets the console level.
         Engine::LogType level{};
         o.logLevel = text;
         return Engine::Log::ParseLevel(text, level);
     }},
    {"--record-frames", "a folder",
     [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.recordFrames); }},
    {"--record-from", "a whole number >= 1",
     [](const std::string& text, PlayerOptions& o) { return TakeNumber(text, o.recordFrom, 1LL, kAnyCount); }},
    {"--export-tuning", "a file",
     [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.exportTuning); }},
    {"--tuning", "a file", [](const std::string& text, PlayerOptions& o) { return TakeName(text, o.tuning); }},
    {"--bot-skill", "careful, average or careless",
     [](const std::string& text, PlayerOptions& o) {
         // Kept as a name and looked up again when the bot is made; the lookup here only refuses
         // unknown names.
         o.botSkill = text;
         return BotSkill::Named(text).has_value();
     }},
    {"--bot-seed", "a whole number >= 0",
     [](const std::string& text, PlayerOptions& o) {
         // The unsigned bounds make TakeNumber parse an unsigned, so `-1` is refused instead of
         // wrapping to a large seed.
         return TakeNumber(text, o.botSeed, 0U, std::numeric_limits<unsigned>::max());
     }},
};

// What the options cannot be together; empty when they can.
std::string ConflictOf(const PlayerOptions& o) {
    if (!o.inputScript.empty() && o.autoplay) return "--input-script and --autoplay cannot be used together";
    if (o.safeArea) {
        // Holds x, y, width and height; --safe-area stores nothing but four values. On a 1080x1920
        // screen `0,100,1080,1800` fits, as 100 + 1800 = 1900, while `0,200,1080,1800` reaches
        // 2000 and is refused.
        const std::vector<float>& a = *o.safeArea;
        if (a[0] < 0 || a[1] < 0 || a[2] <= 0 || a[3] <= 0 || a[0] + a[2] > static_cast<float>(o.screenWidth) ||
            a[1] + a[3] > static_cast<float>(o.screenHeight)) {
            return "--safe-area needs X,Y,W,H with W and H > 0, inside the " + std::to_string(o.screenWidth) + "x" +
                   std::to_string(o.screenHeight) + " screen";
        }
    }
    if (o.inspector && o.noInspector) return "--inspector and --no-inspector cannot be used together";
    return {};
}

}  // namespace

// The defaults quoted here are plain text, not read from PlayerOptions, so a changed default must
// be changed here as well.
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

// Stops at the first error with the options filled only up to that point, so a caller must look at
// `error` before using them. When an option with a value is repeated, the later value replaces the
// earlier one.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    PlayerOptions& o = result.options;
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& arg = arguments[i];
        // Generic because it serves both tables, whose row types share only the `name` member.
        const auto isArg = [&](const auto& option) { return option.name == arg; };
        if (const auto* option = std::ranges::find_if(kSwitches, isArg); option != std::end(kSwitches)) {
            o.*(option->field) = true;
        } else if (const auto* valued = std::ranges::find_if(kValueOptions, isArg); valued != std::end(kValueOptions)) {
            // `--data-dir --headless` forgot the folder: the next option is not taken for it.
            const bool given = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
            // The increment steps over the value so that the loop does not read it as an option:
            // in `--frames 60 --mute` the index moves from 0 to 1 here and to 2 in the loop. It
            // happens only when a value is there, since a false `given` skips the right side.
            if (!given || !valued->take(arguments[++i], o)) result.error = arg + " needs " + std::string(valued->needs);
        } else {
            result.error = "unknown option '" + arg + "'";
        }
    }
    // Skipped after a parse error, so the first problem stays the one reported.
    if (result.error.empty()) result.error = ConflictOf(o);
    return result;
}

}  // namespace Quarro::App
