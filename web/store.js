// The store's folder in IndexedDB. The game's data folder (SDL_GetPrefPath("Topple", "Topple") on
// the web) is an IDBFS mount, read from IndexedDB before main runs, so the store opens on what the
// last visit left. After each committed write the game calls Module.toppleStore.flush(): the folder
// goes back to IndexedDB, one copy at a time (writes meanwhile queue one more), and at once when
// the page is hidden or left, the last moment a phone's browser promises to run the page's script.
var toppleStore = (function () {
  var kDataDir = "/libsdl/Topple/Topple";
  var inFlight = false;
  var queued = false;
  var flushes = 0;

  function copyOut() {
    inFlight = true;
    queued = false;
    FS.syncfs(false, function (error) {
      inFlight = false;
      flushes++;
      if (error) console.warn("topple: the store could not be saved to IndexedDB: " + error);
      if (queued) copyOut();
    });
  }

  function flush() {
    if (inFlight) queued = true;
    else copyOut();
  }

  function mount() {
    FS.mkdirTree(kDataDir);
    FS.mount(IDBFS, {}, kDataDir);
    addRunDependency("toppleStore");
    FS.syncfs(true, function (error) {
      if (error) console.warn("topple: the store could not be read from IndexedDB: " + error);
      removeRunDependency("toppleStore");
    });
  }

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") flush();
  });
  window.addEventListener("pagehide", flush);

  return {
    mount: mount,
    flush: flush,
    // For the tests: whether every committed write is in IndexedDB, and how many copies were made.
    settled: function () { return !inFlight && !queued; },
    flushes: function () { return flushes; },
  };
})();
Module["toppleStore"] = toppleStore;
Module["preRun"] = [].concat(Module["preRun"] || [], [toppleStore.mount]);
