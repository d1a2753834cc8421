#pragma once
// The game in a browser: the frames come from the page's animation frames instead of a
// loop of our own, and the page tells the game when its tab is hidden or shown again.
#include "app/run/AppOptions.h"

// Starts the run and returns at once (the browser calls each frame); headless, as under
// node, plays the whole run first. The exit code of a failed start, else 0.
int RunInBrowser(AppOptions options);
