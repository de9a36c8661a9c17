#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/other/PromptLayer.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

class MarvelDialog;

// One day tab of the seven-day screen: its day's name, a red dot while a task of the day waits to
// be taken, and white with the chosen face while its day is shown. Its button lets a drag of the
// strip scroll the strip.
//
// Made by createInstance() (autoreleased), then initData.
class Marvel_1Layer : public CCBLayer, public CCBBindings<Marvel_1Layer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Marvel_1Layer)
    // Autoreleased; null when the layout cannot be read.
    static Marvel_1Layer* createInstance();
    static const CCBMemberTable<Marvel_1Layer>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override {}
    void onEnter() override;
    void onExit() override;
    void initData(engine::ScrollView* view, int day, MarvelDialog* dialog);

    void onDay(engine::Ref* sender, engine::Control::EventType event);
    // "marveldialog_change_day_page": chosen when the payload is this tab's day.
    void changeDayPage(engine::Ref* payload);
    // "marveldialog_check_promp": the red dot again when the payload is this tab's day.
    void checkPrompt(engine::Ref* payload);

    int getDay() const { return _day; }
    bool isPromptShown() const;

private:
    Marvel_1Layer() = default;

    void showPrompt();

    CCBMember<engine::Sprite> daySprite;
    CCBMember<engine::Label> dayLabel;
    CCBMember<PromptLayer> promptCCB;
    CCBMember<engine::ControlButton> dayControl;
    int _day = 0;
};
