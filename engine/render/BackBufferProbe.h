#pragma once
#include <cstdint>

namespace engine
{

/// Finds out whether the window's back buffer still holds the last presented frame when the next
/// one begins (a software GL copying it out, a browser asked to keep its canvas), in which case
/// a frame only needs its changed parts drawn. Drivers promise nothing here, so three frames in a
/// row leave a marker of their own colour in a corner pixel and the next frame reads it back
/// before it draws: only a buffer that showed each marker again keeps frames. One mismatch, and
/// the buffer is taken to be lost after every present.
class BackBufferProbe
{
public:
    enum class Verdict
    {
        Unknown, ///< still probing: draw whole frames, with the marker
        Kept,    ///< the back buffer holds the last frame
        Lost     ///< it may hold anything
    };

    Verdict Result() const { return m_verdict; }
    /// A marker is out: the next frame reads it back before drawing.
    bool AwaitingRead() const { return m_verdict == Verdict::Unknown && m_presented; }
    /// The marker's colour for the frame about to be presented (0xRRGGBB).
    uint32_t Marker() const { return kMarkers[m_seen]; }
    /// What the corner pixel held before the frame was drawn (0xRRGGBB).
    void Read(uint32_t rgb);
    /// A whole frame with the marker was presented.
    void MarkerPresented() { m_presented = true; }
    /// Something else drew over the back buffer (a screenshot): the next read proves nothing.
    void Disturbed() { m_presented = false; }

private:
    static constexpr int kRounds = 3;
    static constexpr uint32_t kMarkers[kRounds + 1] = {0x1f4a6d, 0x8c2e57, 0x36b19a, 0};
    Verdict m_verdict = Verdict::Unknown;
    int m_seen = 0;
    bool m_presented = false;
};

} // namespace engine
