#pragma once

namespace engine
{

/// Game time: the frame's delta, the scaled game clock and the time scale (0 pauses).
class Clock
{
public:
    static constexpr float kFixedStep = 0.02f; ///< seconds of scaled time per physics step

    /// Starts a frame that took `realSeconds`: deltaTime = realSeconds * timeScale.
    void BeginFrame(float realSeconds)
    {
        m_unscaledDelta = realSeconds;
        m_delta = realSeconds * m_timeScale;
        m_time += static_cast<double>(m_delta);
        m_accumulator += m_delta;
        ++m_frame;
    }
    /// Takes one fixed step's worth from the accumulator, if there is one.
    bool ConsumeFixedStep()
    {
        // A small tolerance so that 60 fps frames do not drift a step because of rounding.
        if (m_accumulator + 1e-6f < kFixedStep)
            return false;
        m_accumulator -= kFixedStep;
        return true;
    }

    float DeltaTime() const { return m_delta; }
    float UnscaledDeltaTime() const { return m_unscaledDelta; }
    /// Scaled seconds since the program started; not reset by scene loads.
    double Time() const { return m_time; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { m_timeScale = s < 0.0f ? 0.0f : s; }
    long Frame() const { return m_frame; }

private:
    float m_delta = 0.0f;
    float m_unscaledDelta = 0.0f;
    double m_time = 0.0;
    float m_accumulator = 0.0f;
    float m_timeScale = 1.0f;
    long m_frame = 0;
};

} // namespace engine
