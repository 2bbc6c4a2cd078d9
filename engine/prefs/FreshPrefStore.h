#pragma once
#include "engine/prefs/PrefStore.h"
#include <memory>
#include <string>

namespace engine
{

/// As OpenSqlitePrefStore, but a store that does not exist yet (no file, no backup, no journal, a
/// folder that can be written, the lock held) is only created when it is first needed: by a write,
/// a batch or FinishOpening (the game calls it after its first frame). Until then
/// it reads as the empty store it is, without starting SQLite: a first start (every first visit of
/// the web game) draws its first frame sooner. A store that exists opens at once, as always.
std::unique_ptr<IPrefStore> OpenSqlitePrefStoreWhenNeeded(const std::string& path, int lockWaitMs);

} // namespace engine
