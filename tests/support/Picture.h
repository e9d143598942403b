#pragma once
// PNG pictures the program wrote, decoded with the system's stb_image opened at run time: end-to-end programs
// link none of the libraries the game is built from.
#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace Testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

struct Region {
    int left, top, right, bottom;  // pixels, origin at the top-left of the picture
};

// The share of the region's pixels (sampled every few pixels) within `tolerance` of `colour` on every channel.
inline double ShareNear(const Picture& picture, const Region& region, std::array<int, 3> colour, int tolerance) {
    int near = 0;
    int total = 0;
    for (int y = region.top; y < region.bottom; y += 4) {
        for (int x = region.left; x < region.right; x += 4) {
            const auto pixel = picture.At(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c) close = close && std::abs(pixel[c] - colour[c]) <= tolerance;
            near += close ? 1 : 0;
            ++total;
        }
    }
    return total ? static_cast<double>(near) / total : 0.0;
}

inline bool Decode(const std::filesystem::path& file, Picture& picture) {
    static void* library = dlopen("libstb.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    using Load = unsigned char* (*)(const char*, int*, int*, int*, int);
    using Free = void (*)(void*);
    const auto load = reinterpret_cast<Load>(dlsym(library, "stbi_load"));
    const auto release = reinterpret_cast<Free>(dlsym(library, "stbi_image_free"));
    if (!load || !release) return false;
    int channels = 0;
    unsigned char* pixels = load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) return false;
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    release(pixels);
    return true;
}

}  // namespace Testing
