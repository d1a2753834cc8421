/*
 * Reads a named text from the resources under texts/; a missing one is logged and returned as an
 * empty optional.
 */
#include "game/ui/kit/KitTexts.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace kit {

std::optional<std::string> KitTexts::Load(std::string_view name) {
  const std::string path = "texts/" + std::string(name);
  auto text = engine::Resources::ReadText(path);
  if (!text) engine::Log::Error("kit text missing: " + path);
  return text;
}

}  // namespace kit
