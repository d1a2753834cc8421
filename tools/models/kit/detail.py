"""How finely round parts are cut: by the chord error they may show at the game's camera
distance, so that a small part costs few triangles."""
import contextlib
import math

# The finest chord error a round part needs, in metres; None keeps every count as asked.
# The game's camera is some 12-17 m away, where a pixel spans 1.5-2 cm: half of that is as
# round as anything on screen can look.
DETAIL = {"chord_error": None}


def fit_segments(segments, radius, sweep=360.0, minimum=None):
    """Segments round a circle of `radius` (over `sweep` degrees) for the chord error of DETAIL,
    never more than asked and never under `minimum` for the full turn (by default six, five
    for a part a few pixels across)."""
    tolerance = DETAIL["chord_error"]
    if tolerance is None or radius <= 0 or segments <= 1:
        return segments
    if minimum is None:
        minimum = 6 if radius >= 0.05 else 5
    cosine = max(-1.0, 1.0 - tolerance / radius)
    full = math.pi / math.acos(cosine) if cosine < 1.0 else float(segments)
    need = math.ceil(max(full, minimum) * sweep / 360.0 - 1e-9)
    return max(1, min(segments, need))


@contextlib.contextmanager
def scaled_later(factor):
    """For parts built small and scaled up by `factor` afterwards: their counts fit the final size."""
    saved = DETAIL["chord_error"]
    if saved is not None:
        DETAIL["chord_error"] = saved / factor
    try:
        yield
    finally:
        DETAIL["chord_error"] = saved
