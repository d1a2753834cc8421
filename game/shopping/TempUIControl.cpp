/*
 * Writes the default through the scrollbar's setter, skipping an empty handle.
 */
#include "game/shopping/TempUIControl.h"

void TempUIControl::SetDefaultValue() {
  if (auto* bar = TruckScrollbar.get()) bar->SetValue(defaultValue);
}
