/*
 * Fills a rank card for one game mode and previews a saved screenshot on top of it.
 * createInstance() loads the layout and binds the members, so initData() has to come after it.
 * Saving runs in two steps: the capture reports its result to a callback, which hands the path of
 * the written file to showPicture().
 */
#include "GameUI/Layer/other/Share_2Dialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Base/ScreenShot.h"
#include "Model/HonorInfo.h"

#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

#include <string>

Share_2Dialog* Share_2Dialog::createInstance()
{
    return dynamic_cast<Share_2Dialog*>(
        SceneFactory::getLayer("Share_2Dialog.ccbi", "Share_2Dialog", CCBBaseLoader<Share_2Dialog>::loader()));
}

const CCBMemberTable<Share_2Dialog>& Share_2Dialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Share_2Dialog>()
                                  .member("shareNode", &Share_2Dialog::shareNode)
                                  .member("closeControl", &Share_2Dialog::closeControl)
                                  .member("levelSprite", &Share_2Dialog::levelSprite)
                                  .member("name_1Label", &Share_2Dialog::name_1Label)
                                  .member("level_1Label", &Share_2Dialog::level_1Label)
                                  .member("scoreLabel", &Share_2Dialog::scoreLabel)
                                  .member("codeSprite", &Share_2Dialog::codeSprite)
                                  .member("saveS9Sprite", &Share_2Dialog::saveS9Sprite)
                                  .handler("onClose", &Share_2Dialog::onClose)
                                  .handler("onSave", &Share_2Dialog::onSave);
    return table;
}

void Share_2Dialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (saveS9Sprite) saveS9Sprite->setCapInsets(engine::Rect::ZERO);
}

void Share_2Dialog::initData(int mode)
{
    // Score and rank are looked up separately, so the score is set even when the rank has no row.
    if (scoreLabel) scoreLabel->setString(std::to_string(HonorRanks::bestScoreOf(mode)));
    if (codeSprite) codeSprite->setSpriteFrame("google.png");
    // A null row leaves the icon, name and sub-level as they were.
    if (HonorInfo* row = _ranks.row(HonorRanks::rankOf(mode), "Share_2Dialog"))
        HonorRanks::showRank(*row, levelSprite, name_1Label, level_1Label);
}

void Share_2Dialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void Share_2Dialog::onSave(engine::Ref*, engine::Control::EventType)
{
    // The picture is read from the full path the callback reports, not from the bare file name; a
    // failed capture leaves the card unchanged.
    ScreenShot::captureScene(kCaptureFile, [this](bool written, const std::string& fullPath) {
        if (written) showPicture(fullPath);
    });
}

void Share_2Dialog::showPicture(const std::string& fullPath)
{
    // The file was just rewritten: the picture kept from an earlier save is not it any more.
    engine::TextureCache::getInstance()->removeTextureForKey(fullPath);
    engine::Sprite* picture = engine::Sprite::create(fullPath);
    if (!picture) return;
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    // Half the window size, so a 720 x 1280 window puts the picture at (360, 640) in the dialog's
    // own coordinates.
    picture->setPosition(engine::Vec2(design.width / 2.0f, design.height / 2.0f));
    addChild(picture);
    // At a quarter of its size, a 720 x 1280 capture covers 180 x 320.
    picture->setScale(kPictureScale);
}
