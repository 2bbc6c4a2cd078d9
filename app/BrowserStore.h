#pragma once
#include "engine/prefs/PrefStore.h"

namespace app
{

/// The web page's copy of the store in IndexedDB (web/store.js): the game's data folder is read from
/// it before the game starts. Elsewhere these do nothing.
/// Asks the page to copy the data folder to IndexedDB (a write was committed); returns at once.
void FlushStoreToBrowser();
/// The store the page's `topple_pref(key)` reads (the browser tests ask it for saved progress).
void ShowStoreToBrowser(engine::IPrefStore* store);

} // namespace app
