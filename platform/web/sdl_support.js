// SDL's own page script (its sound) calls two helpers of Emscripten's that only Emscripten's
// SDL port asks for; the game's link asks for them through this library instead.
mergeInto(LibraryManager.library, {
  sdl_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  sdl_support: function () {},
});
