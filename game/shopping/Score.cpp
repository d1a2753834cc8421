/*
 * Removes the whole pop-up object when called, not just this component.
 */
#include "game/shopping/Score.h"

#include "engine/core/World.h"

void Score::DestoryScoreNum() { world().Destroy(&sceneObject()); }
