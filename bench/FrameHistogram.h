#pragma once
// A picture of how a benchmark's frame times spread: a histogram on a logarithmic time axis (a slow frame is
// ten to a hundred times the usual one, so a linear axis would squeeze the usual ones into one bar), with the
// median, the 99th percentile and the worst frame marked and written out. Drawn on the CPU with the game's
// own font and written with the engine's PNG writer, so it needs no GL and no plotting tool.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Render/PngWriter.h"
#include "engine/Text/Font.h"

namespace Bench {

struct FrameSummary {
    double median = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
    double mean = 0.0;
};

// `sorted` in ascending order, not empty.
inline FrameSummary Summarize(const std::vector<double>& sorted) {
    auto at = [&sorted](double p) {
        return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
    };
    double sum = 0.0;
    for (double t : sorted) sum += t;
    return {at(0.5), at(0.99), sorted.back(), sum / static_cast<double>(sorted.size())};
}

class FrameHistogram {
public:
    static constexpr int Width = 960;
    static constexpr int Height = 480;

    // `microseconds` sorted ascending. False when the file cannot be written.
    static bool Write(const std::string& path, const std::string& title, const std::vector<double>& microseconds) {
        FrameHistogram picture;
        picture.Draw(title, microseconds);
        return Engine::PngWriter::WriteBottomUp(path, Width, Height, picture.m_rgba);
    }

private:
    struct Colour {
        std::uint8_t r, g, b;
    };
    static constexpr int Left = 70, Right = 30, Top = 76, Bottom = 60;  // the plot's margins
    static constexpr int Bins = 80;

    std::vector<std::uint8_t> m_rgba = std::vector<std::uint8_t>(static_cast<std::size_t>(Width * Height * 4), 255);
    double m_logLow = 0.0, m_logHigh = 1.0;

    // y counts from the top of the picture, as one reads it.
    void Put(int x, int y, Colour c, float alpha = 1.0f) {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return;
        std::uint8_t* p = &m_rgba[static_cast<std::size_t>(((Height - 1 - y) * Width + x) * 4)];
        p[0] = static_cast<std::uint8_t>(static_cast<float>(p[0]) +
                                         (static_cast<float>(c.r) - static_cast<float>(p[0])) * alpha);
        p[1] = static_cast<std::uint8_t>(static_cast<float>(p[1]) +
                                         (static_cast<float>(c.g) - static_cast<float>(p[1])) * alpha);
        p[2] = static_cast<std::uint8_t>(static_cast<float>(p[2]) +
                                         (static_cast<float>(c.b) - static_cast<float>(p[2])) * alpha);
    }
    void Fill(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(x, y, c);
    }
    // Text with its baseline at y; `anchor` 0 left, 0.5 centred, 1 right. Without the font, no text.
    void Text(double x, int y, const std::string& text, int size, Colour c, double anchor = 0.0) {
        const Engine::Font* font = Engine::Font::Regular();
        if (!font) return;
        double width = 0.0;
        for (char ch : text) width += font->Glyph(static_cast<unsigned char>(ch)).advance * size;
        double pen = x - width * anchor;
        for (char ch : text) {
            const auto codepoint = static_cast<char32_t>(static_cast<unsigned char>(ch));
            const Engine::GlyphRaster glyph = font->Rasterize(codepoint, size);
            const int gx = static_cast<int>(std::lround(pen)) + glyph.offsetX;
            for (int row = 0; row < glyph.height; ++row)
                for (int col = 0; col < glyph.width; ++col) {
                    const std::uint8_t coverage = glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)];
                    if (coverage) Put(gx + col, y + glyph.offsetY + row, c, static_cast<float>(coverage) / 255.0f);
                }
            pen += font->Glyph(codepoint).advance * size;
        }
    }
    double XOf(double microseconds) const {
        const double t = (std::log10(std::max(microseconds, 1e-3)) - m_logLow) / (m_logHigh - m_logLow);
        return Left + t * (Width - Left - Right);
    }
    static std::string Label(double microseconds) {
        char text[32];
        if (microseconds >= 1000.0) std::snprintf(text, sizeof text, "%.2f ms", microseconds / 1000.0);
        else std::snprintf(text, sizeof text, "%.0f us", microseconds);
        return text;
    }

    void Draw(const std::string& title, const std::vector<double>& sorted) {
        if (sorted.empty()) return;
        const FrameSummary summary = Summarize(sorted);
        m_logLow = std::floor(std::log10(std::max(sorted.front(), 1.0)));
        m_logHigh = std::max(m_logLow + 1.0, std::ceil(std::log10(summary.worst * 1.05)));

        std::vector<int> counts(Bins, 0);
        for (double t : sorted) {
            const double at = (std::log10(std::max(t, 1e-3)) - m_logLow) / (m_logHigh - m_logLow);
            ++counts[static_cast<std::size_t>(std::clamp(static_cast<int>(at * Bins), 0, Bins - 1))];
        }
        const int most = *std::max_element(counts.begin(), counts.end());
        const int plotBottom = Height - Bottom, plotHeight = Height - Top - Bottom;
        const double binWidth = static_cast<double>(Width - Left - Right) / Bins;
        // Counts on a square-root scale: the handful of slow frames stays visible beside the thousands of usual ones.
        for (int i = 0; i < Bins; ++i) {
            if (!counts[static_cast<std::size_t>(i)]) continue;
            const double share = std::sqrt(static_cast<double>(counts[static_cast<std::size_t>(i)]) / most);
            const int h = std::max(2, static_cast<int>(share * plotHeight));
            const int x0 = Left + static_cast<int>(i * binWidth);
            Fill(x0 + 1, plotBottom - h, Left + static_cast<int>((i + 1) * binWidth), plotBottom, {90, 130, 190});
        }
        const Colour ink{50, 50, 50};
        Fill(Left, plotBottom, Width - Right, plotBottom + 1, ink);
        for (double decade = m_logLow; decade <= m_logHigh + 1e-9; decade += 1.0) {
            for (int step = 1; step < 10; ++step) {
                const double value = std::pow(10.0, decade) * step;
                if (std::log10(value) > m_logHigh + 1e-9) break;
                const int x = static_cast<int>(XOf(value));
                Fill(x, plotBottom, x + 1, plotBottom + (step == 1 ? 8 : 4), ink);
                if (step == 1) Text(x, plotBottom + 26, Label(value), 14, ink, 0.5);
            }
        }
        Text(Width / 2.0, Height - 12, "frame time (log scale); bar height: square root of the number of frames", 13,
             ink, 0.5);
        Text(Left, 28, title, 18, ink);

        struct Mark {
            const char* name;
            double value;
            Colour colour;
        };
        const Mark marks[] = {{"median", summary.median, {40, 150, 70}},
                              {"99th percentile", summary.p99, {220, 140, 20}},
                              {"worst", summary.worst, {200, 40, 40}}};
        int line = 0;
        for (const Mark& mark : marks) {
            const int x = static_cast<int>(XOf(mark.value));
            for (int y = Top; y < plotBottom; y += 2) Put(x, y, mark.colour);
            Text(std::min(x + 6, Width - Right - 150), Top + 18 + 20 * line++,
                 std::string(mark.name) + " " + Label(mark.value), 14, mark.colour);
        }
        char mean[64];
        std::snprintf(mean, sizeof mean, "%zu frames, mean %s", sorted.size(), Label(summary.mean).c_str());
        Text(Left, 52, mean, 14, ink);
    }
};

}  // namespace Bench
