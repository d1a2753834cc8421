/*
 * Gives each game state its enumerator's name as static text, and "?" for a value outside the
 * enumeration.
 */
#include "game/flow/Game.h"

const char* ToString(Game state) {
  switch (state) {
    case Game::GameStart: return "GameStart";
    case Game::GamePlaying: return "GamePlaying";
    case Game::Gamepause: return "Gamepause";
    case Game::GameCount: return "GameCount";
    case Game::GameTransport: return "GameTransport";
    case Game::GameEnd: return "GameEnd";
  }
  return "?";
}
