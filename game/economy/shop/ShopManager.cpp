#include "game/economy/shop/ShopManager.h"

#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/shop/WeaponsManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/onfoot/PickupObjectBehaviour.h"

#include <algorithm>

namespace game {
namespace {

constexpr int kFullCan = 4;
// Camp item i is carried model i + 2: the two cans come first.
constexpr int kFirstCampModel = 2;
// The carry state names a camp item by its place plus 3.
constexpr int kFirstCampPickUpID = 3;
constexpr int kCampItemInstruction = 10;

void playClick() {
    if (auto sounds = SoundManager::Instance()) sounds->ButtonClickPlay();
}

int storedCash() {
    auto constants = ConstantsManager::Instance();
    return constants ? constants->GetIntegerPref(keys::totalCash.name) : 0;
}

void releaseControls(const engine::Ref<LevelManager>& levels) {
    if (levels) levels->TogglePlayerControlUI(true, true, false);
}

engine::GameObject* carriedModel(int index) {
    auto refs = ReferenceManager::Instance();
    if (!refs || !refs->PickUpObjects) return nullptr;
    engine::Transform* model = refs->PickUpObjects->transform().child(index);
    return model ? &model->gameObject() : nullptr;
}

}  // namespace

void ShopManager::awake() {
    // The level manager sits below the shop and cannot look it up itself.
    if (auto levels = LevelManager::Instance()) levels->_shopManager = engine::refOf<engine::Behaviour>(this);
}

void ShopManager::start() {
    _levelManager = LevelManager::Instance();
    if (auto weapons = WeaponsManager::Required(*this, "no weapon of the shop can be owned"))
        weapons->ConfigureBaughtedWeapons();
}

bool ShopManager::isWeaponItemBaughted() const {
    return std::any_of(weaponItems.begin(), weaponItems.end(), [](const WeaponShopItem& w) { return w.isBaughted; });
}

bool ShopManager::IsWeaponBaughted(int _weaponIndex) const {
    if (_weaponIndex < 0 || _weaponIndex >= static_cast<int>(weaponItems.size())) return false;
    return weaponItems[static_cast<std::size_t>(_weaponIndex)].isBaughted;
}

void ShopManager::showPopUppanel(const std::string& _message) {
    engine::logDebug("ShopManager: {}", _message);
    if (auto sounds = SoundManager::Instance()) sounds->ErrorSoundPlay();
}

// The buttons pass only places in the list; anything else is a content fault and is refused.
bool ShopManager::inList(const char* list, int index, std::size_t size) const {
    if (index >= 0 && index < static_cast<int>(size)) return true;
    engine::logError("ShopManager at {}: {} has no entry {} (it holds {})", gameObject().path(), list, index, size);
    return false;
}

// The start every purchase shares: the click, then the price against the stored cash. A balance
// equal to the price is enough.
bool ShopManager::canPay(int price) {
    playClick();
    // Without the ledger nothing could be charged, so nothing is sold.
    if (!EconomyManager::Required(*this, "nothing can be bought")) return false;
    if (storedCash() >= price) return true;
    showPopUppanel("You don't have enough cash.");
    return false;
}

// The ledger's popups show the minus and the "+0" XP.
void ShopManager::charge(int price) { EconomyManager::Instance()->AddAmount(price, 0, true, false); }

void ShopManager::BuyWeaponItem(int _weaponIndex) {
    if (!inList("weaponItems", _weaponIndex, weaponItems.size())) return;
    WeaponShopItem& item = weaponItems[static_cast<std::size_t>(_weaponIndex)];
    if (!canPay(item.itemPrice)) return;
    item.isBaughted = true;
    charge(item.itemPrice);
    if (auto weapons = WeaponsManager::Instance()) {
        weapons->ConfigureBaughtedWeapons();
        weapons->selectWeaponLocaly(item.weaponIndex);
    }
    releaseControls(_levelManager);
}

void ShopManager::BuyMaintenanceItem(int _itemIndex) {
    if (!inList("maintenanceItems", _itemIndex, maintenanceItems.size())) return;
    const MaintenanceShopItem& item = maintenanceItems[static_cast<std::size_t>(_itemIndex)];
    if (!canPay(item.itemPrice)) return;
    if (item.itemIndex != _itemIndex) {
        engine::logError("ShopManager at {}: maintenanceItems entry {} ({}) names item {}; it cannot be bought",
                         gameObject().path(), _itemIndex, item.name, item.itemIndex);
        return;
    }
    // Nothing is charged for a can that cannot be put in the hand.
    engine::GameObject* model = carriedModel(_itemIndex);
    auto can = model ? model->getComponent<PickupObjectBehaviour>() : engine::Ref<PickupObjectBehaviour>{};
    if (!can || !_levelManager) {
        engine::logError("ShopManager at {}: no carried can {} under PickUpObjects (or no LevelManager) for {}",
                         gameObject().path(), _itemIndex, item.name);
        return;
    }
    can->quantity = kFullCan;
    _levelManager->EnablePickableObject(_itemIndex);
    if (auto ui = UIManager::Instance(); ui && ui->ThrowButton) ui->ThrowButton->setActive(true);
    _levelManager->isHandNotEmpty = true;
    _levelManager->currentPickUpID = _itemIndex;
    charge(item.itemPrice);
    releaseControls(_levelManager);
}

void ShopManager::BuyCampItem(int _itemIndex) {
    if (!inList("campItems", _itemIndex, campItems.size())) return;
    const CampShopItem& item = campItems[static_cast<std::size_t>(_itemIndex)];
    if (!canPay(item.itemPrice)) return;
    engine::GameObject* model = carriedModel(_itemIndex + kFirstCampModel);
    if (!model || !_levelManager) {
        engine::logError("ShopManager at {}: no carried model {} under PickUpObjects (or no LevelManager) for {}",
                         gameObject().path(), _itemIndex + kFirstCampModel, item.name);
        return;
    }
    for (engine::Transform* carried : model->transform().parent()->children()) carried->gameObject().setActive(false);
    charge(item.itemPrice);
    _levelManager->isHandNotEmpty = true;
    _levelManager->currentPickUpID = _itemIndex + kFirstCampPickUpID;
    releaseControls(_levelManager);
    model->setActive(true);
    if (auto instructions = InstructionManager::Instance()) instructions->ShowSimpleInstrucion(kCampItemInstruction);
}

}  // namespace game
