/*
 * Shows a text about a hero and, when closed, tells the rest of the game by posted notifications
 * which mode to go to. show makes the dialog, adds it to the scene and then fills it through
 * initData; installScreenLink offers the same route to code that knows only UiService. The mode
 * rests in _specialMode from initData until a button is used, and both buttons end in closeAsking,
 * which posts and removes the dialog.
 */
#include "GameUI/Layer/other/Explain_HeroDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/layout/TimelineManager.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

constexpr int kStageMode = 1;
constexpr float kRoleScale = 2.0f;

} // namespace

Explain_HeroDialog* Explain_HeroDialog::createInstance()
{
    return dynamic_cast<Explain_HeroDialog*>(SceneFactory::getLayer(
        "Explain_HeroDialog.ccbi", "ExplainDialog", CCBBaseLoader<Explain_HeroDialog>::loader()));
}

Explain_HeroDialog* Explain_HeroDialog::show(const std::string& text, int type, const std::string& timeline)
{
    Explain_HeroDialog* dialog = createInstance();
    if (!dialog) return nullptr;
    dialog->setName("Explain_HeroDialog");
    SceneManager::getInstance()->addNodeToScene("Explain_HeroDialog", dialog);
    dialog->initData(text, type);
    // An empty name means no timeline is run and the layout keeps its starting state;
    // installScreenLink relies on this when runExplain is false.
    if (timeline.empty()) return dialog;
    if (engine::TimelineManager* manager = dialog->getCCBAnimationManager())
        manager->runAnimationsForSequenceNamed(timeline);
    return dialog;
}

// Has to run before other code calls showExplainHeroDialog through UiService. The stored function
// captures nothing, so it depends on no dialog being alive, and it drops the pointer that show
// returns.
void Explain_HeroDialog::installScreenLink()
{
    UiService::getInstance()->screens().showExplainHeroDialog = [](const std::string& text, int kind, bool runExplain) {
        show(text, kind, runExplain ? "tlExplain" : "");
    };
}

const CCBMemberTable<Explain_HeroDialog>& Explain_HeroDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Explain_HeroDialog>()
                                  .member("frameS9Sprite", &Explain_HeroDialog::frameS9Sprite)
                                  .member("continueS9Sprite", &Explain_HeroDialog::continueS9Sprite)
                                  .member("contentLabel", &Explain_HeroDialog::contentLabel)
                                  .member("roleNode", &Explain_HeroDialog::roleNode)
                                  .handler("onOk", &Explain_HeroDialog::onOk)
                                  .handler("onClose", &Explain_HeroDialog::onClose);
    return table;
}

void Explain_HeroDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {frameS9Sprite.get(), continueS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    _specialMode = 0;
}

void Explain_HeroDialog::initData(const std::string& text, int type)
{
    if (contentLabel) contentLabel->setString(text);
    // Only a positive type is taken. Zero or a negative one keeps the mode already held, which is
    // 0 after loading.
    if (type > 0) _specialMode = type;
}

void Explain_HeroDialog::addArmRole()
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* role = skeletons->buildArmature(kShieldArmature);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(role);
    // Without a display or a roleNode nothing is added to the clock or the scene, and
    // _roleArmature is left as it was; it is set only once the display has been attached.
    if (!display || !roleNode) return;
    skeletons->addClock(role, DragonBoneManager::CLOCK_UI);
    role->getAnimation()->play("wait_1_1", -1);
    display->setScale(kRoleScale);
    roleNode->addChild(display, kRoleZOrder);
    _roleArmature = role;
}

void Explain_HeroDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    closeAsking(_specialMode);
}

void Explain_HeroDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    // Overrides the type given to initData: a dialog opened with type 3 asks for mode 3 through
    // onOk, but for mode 1 here.
    _specialMode = kStageMode;
    closeAsking(_specialMode);
}

void Explain_HeroDialog::closeAsking(int mode)
{
    retain(); // the hub may start a run while it observes the post
    NotificationPayload::post("change_click", 0);
    // Mode 0 closes with "change_click" alone; mode 3 posts that first and then
    // "home_goto_special_mode" with 3.
    if (mode > 0) NotificationPayload::post("home_goto_special_mode", mode);
    removeFromParent();
    release();
}
