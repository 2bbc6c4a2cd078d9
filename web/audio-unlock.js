// Browsers start a page's sound only after a user gesture, and of a tap only the lift counts
// (touchstart does not). SDL opens its AudioContext at start-up; each gesture resumes it until it
// runs, so the first tap that may start sound does.
(function () {
  var kGestures = ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"];
  function resume() {
    var sdl = Module["SDL2"];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  kGestures.forEach(function (type) {
    document.addEventListener(type, resume, { capture: true, passive: true });
  });
})();
