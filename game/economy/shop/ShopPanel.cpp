/*
 * Runs the shop panel from opening to closing. Activating its object triggers onEnable, which
 * takes the controls away, fills the rows and shows the first tab. A buy button passes its
 * position to the ShopManager, and the time scale afterwards tells whether the purchase went
 * through. Row i and entry i of the shop's list must therefore mean the same item.
 */
#include "game/economy/shop/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/LevelManager.h"

#include <string>

namespace game {
namespace {

// Spare rows are blanked: three rows for two items leave the last one empty. Items beyond the rows
// are not shown.
template <class Item>
void fill(const std::vector<ShopPanelRow>& rows, const std::vector<Item>& items) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool listed = i < items.size();
        if (rows[i].nameText) rows[i].nameText->text = listed ? items[i].name : "";
        if (rows[i].priceText) rows[i].priceText->text = listed ? std::to_string(items[i].itemPrice) : "";
    }
}

}  // namespace

void ShopPanel::open() {
    // A closed panel is inactive, so the search has to include inactive objects.
    auto panel = engine::GameObject::findObjectOfType<ShopPanel>(true);
    if (!panel) {
        engine::logError("ShopPanel: the scene has no shop panel to open");
        return;
    }
    panel->gameObject().setActive(true);
}

void ShopPanel::onEnable() {
    if (auto levels = LevelManager::Instance()) levels->TogglePlayerControlUI(false, false, true);
    fillRows();
    ShowTab(0);
}

void ShopPanel::fillRows() {
    auto shop = ShopManager::Instance();
    if (!shop) {
        engine::logError("ShopPanel at {}: no ShopManager in the scene; the panel lists nothing", gameObject().path());
        return;
    }
    fill(weaponRows, shop->weaponItems);
    fill(maintenanceRows, shop->maintenanceItems);
    fill(campRows, shop->campItems);
}

// A number outside the list hides all the tabs.
void ShopPanel::ShowTab(int tab) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]) tabs[i]->setActive(static_cast<int>(i) == tab);
    }
}

// Without a ShopManager nothing is bought, so the panel stays open as after a refusal.
void ShopPanel::BuyWeapon(int position) {
    if (auto shop = ShopManager::Instance()) shop->BuyWeaponItem(position);
    closeIfControlCameBack();
}

void ShopPanel::BuyMaintenance(int position) {
    if (auto shop = ShopManager::Instance()) shop->BuyMaintenanceItem(position);
    closeIfControlCameBack();
}

void ShopPanel::BuyCamp(int position) {
    if (auto shop = ShopManager::Instance()) shop->BuyCampItem(position);
    closeIfControlCameBack();
}

// A purchase that went through has released the game; a refused one leaves it frozen and the
// panel open.
void ShopPanel::closeIfControlCameBack() {
    if (engine::Time::timeScale() > 0.0f) gameObject().setActive(false);
}

// Hands control back with the same arguments as a completed purchase.
void ShopPanel::Close() {
    if (auto sounds = SoundManager::Instance()) sounds->ButtonClickPlay();
    gameObject().setActive(false);
    if (auto levels = LevelManager::Instance()) levels->TogglePlayerControlUI(true, true, false);
}

}  // namespace game
