#pragma once
#include "engine/render/RenderSystem.h"
#include <string>
#include <vector>

namespace app
{

/// How long each frame's work took (`--frame-times FIRST`, for tools/measure-web.sh): the wall time
/// of `Engine::RunFrame` (input, frame steps, drawing and the present call; not the wait for the next
/// frame), kept from frame `first` on and summed up in one line when the run ends, with how often the
/// frames came (the drawing a software GL or a browser's GPU process finishes after the present call
/// shows there).
class FrameTimes
{
public:
    explicit FrameTimes(long first) : m_first(first) {}

    /// Keeps the work of frame `frame` (frames count from 1), which began at `start` (seconds on a
    /// steady clock) and took `seconds`, when it is `first` or later.
    void Add(long frame, double start, double seconds);
    /// Keeps what drawing frame `frame` cost (the render system's counts before and after it) when
    /// it is `first` or later.
    void AddDrawing(long frame, const engine::RenderSystem::DrawCost& before,
                    const engine::RenderSystem::DrawCost& after);

    /// "topple: frame work of N frames from frame F: median M ms, mean A ms, 95th percentile P ms,
    /// max X ms; a frame every I ms" (milliseconds to the microsecond; I is the mean time from one
    /// frame's start to the next), or that no frame was counted; then, when any was drawn, "; D of
    /// them drawn, S screens of fill and C draw calls each" (fill: logical pixels painted over the
    /// screen's area, on average over the frames that reached the screen).
    std::string Summary() const;

private:
    std::string DrawingSummary() const;
    long m_first;
    std::vector<double> m_seconds;
    double m_firstStart = 0.0, m_lastStart = 0.0;
    bool m_drawingFrom = false;
    engine::RenderSystem::DrawCost m_costFrom, m_costTo;
};

} // namespace app
