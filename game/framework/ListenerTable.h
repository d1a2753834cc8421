#pragma once
// The hub's listener lists by event key. Keys of an enumeration or integer type with a
// small non-negative value index a plain array, so that delivering an event finds its
// list without hashing; any other key goes to a dictionary.
//
// A key without a list and a key with an empty list behave the same for the hub (nothing
// to call, nothing to remove), so the array may hold empty lists for keys never added.
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Velmora::Orvel::Scripts {

template <class T, class List>
class ListenerTable {
 public:
  // The list stored for `key`, or nullptr.
  List* Find(const T& key) {
    if constexpr (kIndexed) {
      if (const auto i = IndexOf(key); i < kDirectKeys) return i < _direct.size() ? &_direct[i] : nullptr;
    }
    auto it = _other.find(key);
    return it == _other.end() ? nullptr : &it->second;
  }

  // The list stored for `key`, created empty first if there is none. Creating a list may
  // move the others: a pointer from Find stays valid only until the next creation.
  List& GetOrCreate(const T& key) {
    if constexpr (kIndexed) {
      if (const auto i = IndexOf(key); i < kDirectKeys) {
        if (i >= _direct.size()) _direct.resize(i + 1);
        return _direct[i];
      }
    }
    return _other[key];
  }

 private:
  static constexpr bool kIndexed = std::is_enum_v<T> || std::is_integral_v<T>;
  // Keys at or above this value (and negative ones) use the dictionary, which keeps the
  // array small for sparse key values.
  static constexpr std::size_t kDirectKeys = 1024;

  // The key's value as an index; negative values come out too large and so go to the
  // dictionary.
  static std::size_t IndexOf(const T& key) {
    if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      const auto v = static_cast<U>(key);
      if constexpr (std::is_signed_v<U>)
        if (v < 0) return kDirectKeys;
      return static_cast<std::size_t>(v);
    } else {
      if constexpr (std::is_signed_v<T>)
        if (key < 0) return kDirectKeys;
      return static_cast<std::size_t>(key);
    }
  }

  std::vector<List> _direct;
  std::unordered_map<T, List> _other;
};

}  // namespace Velmora::Orvel::Scripts
