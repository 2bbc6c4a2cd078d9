/*
 * Checks each corner pixel read back against the expected marker: three matches settle on Kept,
 * one mismatch on Lost, both final.
 */
#include "engine/render/BackBufferProbe.h"

namespace engine
{

void BackBufferProbe::Read(uint32_t rgb)
{
    if (m_verdict != Verdict::Unknown || !m_presented)
        return;
    m_presented = false;
    if ((rgb & 0xffffffu) != kMarkers[m_seen])
    {
        m_verdict = Verdict::Lost;
        return;
    }
    if (++m_seen == kRounds)
        m_verdict = Verdict::Kept;
}

} // namespace engine
