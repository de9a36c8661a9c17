/*
 * Loads the sample screens through SceneFactory, binds their layout members and handlers by name
 * through static tables, and writes what happens during loading and playback into one shared
 * journal. The dialog's binding overrides journal a name first and then pass it on to CCBBindings.
 * While it is in the scene the dialog is its timeline manager's delegate, so the end of "tlUse"
 * comes back to it and releases the tap lock that onUse took. The journal is a single process-wide
 * vector, so a test must start from an empty one.
 */
#include "SampleScreens.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

#include "engine/layout/TimelineManager.h"

namespace samples {

std::vector<std::string> journal;

SampleDialog* SampleDialog::createInstance()
{
    // The cast gives null when the factory returns null or a node of another class, so the caller
    // gets a null screen and not a pointer of the wrong type.
    return dynamic_cast<SampleDialog*>(
        SceneFactory::getLayer("SampleDialog.ccbi", "SampleDialog", CCBBaseLoader<SampleDialog>::loader()));
}

const CCBMemberTable<SampleDialog>& SampleDialog::ccbMembers()
{
    // Built on the first call and shared by every instance, which works because the entries are
    // pointers to members and not addresses inside one object. The strings are matched at run
    // time: a misspelt name still compiles but binds nothing.
    static const auto table = CCBMemberTable<SampleDialog>()
                                  .member("m_shade", &SampleDialog::m_shade)
                                  .member("m_content", &SampleDialog::m_content)
                                  .member("m_title", &SampleDialog::m_title)
                                  .member("m_badge", &SampleDialog::m_badge)
                                  .member("m_btnUse", &SampleDialog::m_btnUse)
                                  .handler("onUse", &SampleDialog::onUse)
                                  .callback("cb1", &SampleDialog::cb1);
    return table;
}

bool SampleDialog::onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node)
{
    // Recorded before delegating, so the journal also shows names that the table does not hold.
    journal.push_back("member " + name);
    return CCBBindings<SampleDialog>::onAssignCCBMemberVariable(target, name, node);
}

engine::ControlHandler SampleDialog::onResolveCCBCCControlSelector(engine::Ref* target, const std::string& name)
{
    journal.push_back("selector " + name);
    return CCBBindings<SampleDialog>::onResolveCCBCCControlSelector(target, name);
}

void SampleDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // Whether the manager exists is noted here and again in onNodeLoadFinished, so a test can tell
    // at which of the two steps it was attached.
    journal.push_back(std::string("loaded, manager ") + (getCCBAnimationManager() ? "attached" : "not attached"));
}

void SampleDialog::onNodeLoadFinished()
{
    journal.push_back(std::string("load finished, manager ") +
                      (getCCBAnimationManager() ? "attached" : "not attached"));
}

void SampleDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void SampleDialog::onExit()
{
    // Detached before the base class leaves, so that a timeline ending later does not report to a
    // dialog that is no longer shown.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void SampleDialog::completedAnimationSequenceNamed(const std::string& name)
{
    journal.push_back("completed " + name);
    if (name == "tlUse") setIsClick(false);
    // This comes last because leaving the parent may drop the final reference to the dialog; no
    // member may be touched after it.
    if (name == "tl1" && closeWhenDone) removeFromParent();
}

void SampleDialog::onUse(engine::Ref*, engine::Control::EventType event)
{
    if (event != engine::Control::EventType::TOUCH_UP_INSIDE) return;
    // A tap during the lock returns before the counter moves, so two quick taps count as one use.
    // The lock is taken before "tlUse" starts and is released in completedAnimationSequenceNamed.
    if (isClick()) return;
    setIsClick(true);
    ++uses;
    getCCBAnimationManager()->runAnimationsForSequenceNamed("tlUse");
}

void SampleDialog::cb1(engine::Node*)
{
    ++callbacks;
}

const CCBMemberTable<SampleBadgeDialog>& SampleBadgeDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<SampleBadgeDialog>()
                                  .member("m_title", &SampleBadgeDialog::m_title)
                                  .member("m_badge", &SampleBadgeDialog::m_badge)
                                  .handler("onUse", &SampleBadgeDialog::onUse);
    return table;
}

void SampleBadgeDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    journal.push_back("badge dialog loaded");
}

SampleLayer* SampleLayer::createInstance()
{
    // Both classes are registered because the layout embeds a cell: the second loader makes that
    // node a real SampleCell, the type m_cell asks for.
    return dynamic_cast<SampleLayer*>(
        SceneFactory::getLayer("SampleLayer", {{"SampleLayer", CCBBaseLoader<SampleLayer>::loader()},
                                               {"SampleCell", CCBBaseLoader<SampleCell>::loader()}}));
}

const CCBMemberTable<SampleLayer>& SampleLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<SampleLayer>()
                                  .member("m_btnStart", &SampleLayer::m_btnStart)
                                  .member("m_fit", &SampleLayer::m_fit)
                                  .member("m_cell", &SampleLayer::m_cell)
                                  .handler("onStart", &SampleLayer::onStart);
    return table;
}

void SampleLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    journal.push_back("layer loaded");
}

void SampleLayer::onStart(engine::Ref*, engine::Control::EventType event)
{
    if (event == engine::Control::EventType::TOUCH_UP_INSIDE) ++starts;
}

const CCBMemberTable<SampleCell>& SampleCell::ccbMembers()
{
    static const auto table = CCBMemberTable<SampleCell>().member("m_name", &SampleCell::m_name);
    return table;
}

void SampleCell::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    journal.push_back("cell loaded");
}

} // namespace samples
