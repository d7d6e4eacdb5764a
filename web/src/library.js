// JavaScript helpers of emscripten's that SDL's audio and timer code calls without declaring
// them; depending on them here keeps them in the build.
mergeInto(LibraryManager.library, {
  tw_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  tw_keep_sdl_helpers: function () {},
});
