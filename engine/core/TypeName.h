#pragma once
// Type names as the code spells them, for messages: typeid names are mangled.
#include <string>
#include <typeinfo>

namespace engine {

// The full name, namespaces included ("engine::SceneObject").
std::string ReadableTypeName(const std::type_info& type);
// The class's own name without its namespaces or enclosing classes ("SceneObject");
// template arguments stay as they are.
std::string SimpleTypeName(const std::type_info& type);

}  // namespace engine
