// The canvas's pixels per CSS pixel, as SDL asks for them: the device's ratio times the
// page's render scale (Module.renderScale, 1 unless the page sets it). A software renderer
// draws a smaller canvas that the browser stretches over the same box; the game's screen
// and its touch positions follow the canvas, so nothing else needs to know.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var scale = Module['renderScale'];
    return typeof scale == 'number' && scale > 0 && scale <= 1 ? ratio * scale : ratio;
  },
});
