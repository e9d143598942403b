#pragma once
// --record-frames DIR: every third frame of play from --record-from on (20 pictures a second of game time)
// is written to DIR as frame_NNNNN.png, asked of the renderer as any screenshot is, so a headless run draws
// just the frames it keeps; at the end they are joined into the animated picture DIR/play.png.
#include <string>
#include <vector>

#include "PlayerOptions.h"

namespace Engine {
class RenderService;
}

namespace Quarro::App {

class FrameRecorder {
public:
    static constexpr int kStride = 3;

    explicit FrameRecorder(const PlayerOptions& options) : m_options(options) {}

    bool IsRecording() const { return !m_options.recordFrames.empty(); }
    // Makes the folder; false (with the reason on standard error) when it cannot.
    bool Prepare();
    // Asks for frame `frame` (counted from 1) when it is one to keep.
    void BeforeFrame(Engine::RenderService& service, long long frame);
    // Joins the frames; false when none was written or the picture cannot be.
    bool Finish();

private:
    const PlayerOptions& m_options;
    std::vector<std::string> m_frames;
};

}  // namespace Quarro::App
