/*
 * Samples the rendered frames as PNG files and joins them into one animated picture. Prepare must
 * come first so that the folder exists, BeforeFrame notes each path it asks for, and Finish
 * assembles the picture from that list. Without a folder in the options nothing is recorded, and
 * Prepare and Finish report success.
 */
#include "FrameRecorder.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/Render/AnimatedPng.h"
#include "engine/Render/RenderService.h"

namespace Quarro::App {

bool FrameRecorder::Prepare() {
    if (!IsRecording()) return true;
    std::error_code error;
    std::filesystem::create_directories(m_options.recordFrames, error);
    if (error || !std::filesystem::is_directory(m_options.recordFrames)) {
        std::cerr << "quarro: cannot make the folder " << m_options.recordFrames << " for the recorded frames\n";
        return false;
    }
    return true;
}

void FrameRecorder::BeforeFrame(Engine::RenderService& service, long long frame) {
    // With recordFrom 10 and a stride of 3, frames 10, 13 and 16 are kept; 11 and 12 leave
    // remainders of 1 and 2.
    if (!IsRecording() || frame < m_options.recordFrom || (frame - m_options.recordFrom) % kStride != 0) return;
    if (service.HasPendingScreenshot()) return;  // the screenshot asked for this frame goes first
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05lld.png", frame);
    const std::string path = (std::filesystem::path(m_options.recordFrames) / name).string();
    service.RequestScreenshot(path);
    m_frames.push_back(path);
}

bool FrameRecorder::Finish() {
    if (!IsRecording()) return true;
    std::vector<std::string> written;
    std::error_code error;
    for (const std::string& frame : m_frames) {
        // Paths are listed when asked for, not when written, so a request that left no file is
        // dropped here.
        if (std::filesystem::exists(frame, error)) written.push_back(frame);
    }
    if (written.empty()) {
        std::cerr << "quarro: no frame was recorded to " << m_options.recordFrames << '\n';
        return false;
    }
    const std::string picture = (std::filesystem::path(m_options.recordFrames) / "play.png").string();
    // The headless frame is 1/60 s, so each kept frame stands for kStride of them.
    if (!Engine::AnimatedPng::Assemble(written, picture, kStride, 60)) return false;
    std::cout << "quarro: recorded " << written.size() << " frames to " << picture << '\n';
    return true;
}

}  // namespace Quarro::App
