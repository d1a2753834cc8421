#pragma once
// The keyboard keys the game and the engine read.
#include <string_view>

namespace engine {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,  // top row
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Enter,
  LeftShift, RightShift,
  Count  // not a key: the number of keys
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "Alpha1", "UpArrow", ... for logs and messages.
std::string_view KeyName(Key key);

}  // namespace engine
