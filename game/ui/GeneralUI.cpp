/*
 * Wires the two buttons to show and hide the page, and on the first frame opens it if the world's
 * flag is still set, then clears that flag.
 */
#include "game/ui/GeneralUI.h"

#include "game/ui/INSData.h"
#include "game/ui/WhileAlive.h"

void GeneralUI::OnCreate() {
  if (auto* b = InButton.get()) b->AddClickListener(WhileAlive<&GeneralUI::In>(this));
  if (auto* b = OutButton.get()) b->AddClickListener(WhileAlive<&GeneralUI::Out>(this));
}

void GeneralUI::OnFirstFrame() {
  if (!INSData::isFirstInit(world())) return;
  In();
  INSData::isFirstInit(world()) = false;
}

void GeneralUI::In() {
  if (auto* page = Details.get()) page->SetActive(true);
}

void GeneralUI::Out() {
  if (auto* page = Details.get()) page->SetActive(false);
}
