/*
 * Writes a flag through a reference and traces it, staying silent only when a lowered flag is
 * lowered again.
 */
#include "game/targets/FlagTrace.h"
#include "engine/core/Trace.h"

namespace game
{

void SetTracedFlag(bool& flag, const char* name, bool value)
{
    bool changedOrRaised = value || flag;
    flag = value;
    if (changedOrRaised)
        engine::Trace::Get().Event("flag", {{"name", name}, {"value", value}});
}

} // namespace game
