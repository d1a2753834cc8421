// SDL's audio backend calls two helpers of the runtime that emcc links only when some
// library entry asks for them; this empty entry does, and the host calls it once.
mergeInto(LibraryManager.library, {
  supermarket_link_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  supermarket_link_sdl_audio_helpers: function() {},
});
