/*
 * Turns the whole festival currency balance, kept under the settings key "yuanbaoNum", into the
 * same amount of gold. Loading the layout binds the labels and sprites, then onNodeLoaded shows
 * the balance. After that a tap either exchanges or just closes. The gold itself is handed to a
 * GetDialog, which takes this screen's place in the scene.
 */
#include "GameUI/Layer/other/ZongziduihuanDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Service/Game/SceneManager.h"

#include <string>

ZongziduihuanDialog* ZongziduihuanDialog::createInstance()
{
    // The layout declares the welcome gift's class name; this screen registers its loader under it.
    return dynamic_cast<ZongziduihuanDialog*>(SceneFactory::getLayer("ZongziduihuanDialog.ccbi", "ZongziDialog",
                                                                     CCBBaseLoader<ZongziduihuanDialog>::loader()));
}

// The strings are the layout's side of the binding, so renaming one here without the layout breaks
// that link.
const CCBMemberTable<ZongziduihuanDialog>& ZongziduihuanDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ZongziduihuanDialog>()
                                  .member("zongziLabel", &ZongziduihuanDialog::zongziLabel)
                                  .member("goldLabel", &ZongziduihuanDialog::goldLabel)
                                  .member("frameS9Sprite", &ZongziduihuanDialog::frameS9Sprite)
                                  .member("giftS9Sprite", &ZongziduihuanDialog::giftS9Sprite)
                                  .handler("onExchange", &ZongziduihuanDialog::onExchange)
                                  .handler("onClose", &ZongziduihuanDialog::onClose);
    return table;
}

void ZongziduihuanDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {frameS9Sprite.get(), giftS9Sprite.get()}) {
        // An empty rectangle sets no explicit stretch area on the sprite.
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    _exchangeAmount = DictionaryDao::getInstance()->findIntValue("yuanbaoNum");
    // The rate is one to one, so a balance of 120 puts "120" in both labels.
    const std::string text = std::to_string(_exchangeAmount);
    if (zongziLabel) zongziLabel->setString(text);
    if (goldLabel) goldLabel->setString(text);
}

void ZongziduihuanDialog::onExchange(engine::Ref*, engine::Control::EventType)
{
    // A second tap before the dialog is gone must not run the exchange again.
    if (_paid) return;
    _paid = true;
    // What is held at the tap: festival currency earned since the dialog opened is exchanged too.
    DictionaryDao* settings = DictionaryDao::getInstance();
    _exchangeAmount = settings->findIntValue("yuanbaoNum");
    // Zeroing comes after the read above; the other way round the amount would be lost.
    settings->setValue(0, "yuanbaoNum", true);
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(_exchangeAmount);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    removeFromParent();
}

void ZongziduihuanDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
